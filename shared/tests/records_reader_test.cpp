// The record reader's interface: the call forms the programs use, record
// positions, line ends, strings, and the errors with their source, line and
// message.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "shared/records.hpp"

namespace {

using shared::InputError;
using shared::RecordReader;

// The reads build on one another: each takes up at the record after the last one used, so adding
// or dropping a read shifts those that follow.
TEST(RecordReader, ReadsTheCallFormsOfTheSolverInput) {
  std::istringstream is(
      "a title line for the case\n"
      "    3    2          wing network\n"
      "   1.00000   2.00000   3.00000   4.00000   5.00000   6.00000   7.00000\n"
      "    1    2    3    4    5    6    7    8    9   10   11   12   13   14   15   16\n"
      "   17   18\n"
      "0.0 1.0 2.0\n"
      "3.0,4.0,5.0 extra ignored\n");
  RecordReader in = RecordReader::from_stream(is, "standard input");
  shared::FixedString<80> title;
  in.read("(a)", title);
  EXPECT_EQ(title.trimmed(), "a title line for the case");
  int ni = 0;
  int nj = 0;
  shared::FixedString<60> name;
  // Columns 1-10 hold the two integers, 10x passes over columns 11-20 and the name starts in
  // column 21.
  in.read("(2i5,10x,a60)", ni, nj, name);
  EXPECT_EQ(ni, 3);
  EXPECT_EQ(nj, 2);
  EXPECT_EQ(name.trimmed(), "wing network");
  float a, b, c, d, e, f, g;
  in.read("(7f10.5)", a, b, c, d, e, f, g);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(g, 7.0f);
  std::vector<int> blocks(18);
  // Eighteen values under sixteen descriptors: when the format runs out it starts again on a new
  // record, so 17 and 18 come from the next line.
  in.read("(16i5)", std::span<int>(blocks));
  EXPECT_EQ(blocks[0], 1);
  EXPECT_EQ(blocks[15], 16);
  EXPECT_EQ(blocks[17], 18);
  std::vector<float> xyz(3);
  in.read_free(std::span<float>(xyz));
  EXPECT_EQ(xyz, (std::vector<float>{0.0f, 1.0f, 2.0f}));
  // The read stops once three values are filled, and the rest of the record is passed over, so
  // "extra ignored" raises no error.
  in.read_free(std::span<float>(xyz));
  EXPECT_EQ(xyz, (std::vector<float>{3.0f, 4.0f, 5.0f}));
  EXPECT_TRUE(in.at_end());
  // Counts the records consumed, which is seven because the sixteen-column list took two. After
  // rewind it is 0 again.
  EXPECT_EQ(in.line_number(), 7);
  EXPECT_EQ(in.source(), "standard input");

  in.rewind();
  EXPECT_EQ(in.line_number(), 0);
  in.skip();
  in.read("(2i5)", ni, nj);
  EXPECT_EQ(in.line_number(), 2);
  EXPECT_EQ(in.next_record(), "   1.00000   2.00000   3.00000   4.00000   5.00000   6.00000   7.00000");
}

TEST(RecordReader, FillsVectorsArraysAndMixedLists) {
  RecordReader in("    1    2    3\n 1.5 2.5\n4 5 6.5 7.5\n  T\n", "t");
  std::vector<int> v(3);
  in.read("(3i5)", v);
  EXPECT_EQ(v, (std::vector<int>{1, 2, 3}));
  shared::Array<float, 1> r;
  r.allocate(2);
  in.read("(2f4.1)", r);
  // shared::Array counts from 1 here, unlike the vectors around it.
  EXPECT_EQ(r(1), 1.5f);
  EXPECT_EQ(r(2), 2.5f);
  int i = 0;
  std::int64_t k = 0;
  float x = 0.0f;
  double y = 0.0;
  in.read_free_items(i, k, x, y);
  EXPECT_EQ(i, 4);
  EXPECT_EQ(k, 5);
  EXPECT_EQ(x, 6.5f);
  EXPECT_EQ(y, 7.5);
  bool flag = false;
  in.read("(l3)", flag);
  EXPECT_TRUE(flag);
}

TEST(RecordReader, StringTargetsTakeTheRestOfTheRecordOrTheirWidth) {
  RecordReader in("    2    1    x    network name  \nabc\n", "t");
  int n1 = 0;
  int n2 = 0;
  std::string rest;
  // Under a plain "a" descriptor a std::string takes what is left of the record from column 11 on,
  // trailing blanks included.
  in.read("(2i5,a)", n1, n2, rest);
  EXPECT_EQ(rest, "    x    network name  ");
  std::string five;
  // With a width the string has exactly that length: the three characters of "abc" are padded to
  // five.
  in.read("(a5)", five);
  EXPECT_EQ(five, "abc  ");
}

TEST(RecordReader, CrLfLineEndsAndAMissingLastLineEnd) {
  RecordReader in("   12\r\n   34\r\nlast", "t");
  int a = 0;
  int b = 0;
  in.read("(i5)", a);
  std::string s;
  in.read("(a)", s);
  EXPECT_EQ(a, 12);
  // The carriage return is removed with the line end, or it would stand as a sixth character here.
  EXPECT_EQ(s, "   34");
  in.read("(a)", s);
  EXPECT_EQ(s, "last");
  EXPECT_TRUE(in.at_end());
  in.rewind();
  // The first record has only five columns, so the second field lies past its end; this is no
  // error and b is 0.
  in.read("(2i5)", a, b);
  EXPECT_EQ(b, 0);
}

TEST(RecordReader, EndOfFileNamesTheSourceAndLine) {
  RecordReader in("    1\n    2\n", "dub1");
  int a = 0;
  int b = 0;
  int c = 0;
  try {
    // One descriptor for three variables takes one record each, so the third variable runs out of
    // records.
    in.read("(i5)", a, b, c);
    FAIL() << "no end of file";
  } catch (const InputError& e) {
    EXPECT_EQ(e.kind, InputError::EndOfFile);
    EXPECT_EQ(e.source, "dub1");
    // The line named is the missing third one, not the last one read.
    EXPECT_EQ(e.line, 3);
    EXPECT_EQ(e.detail, "end of file");
    EXPECT_STREQ(e.what(), "dub1, line 3: end of file");
  }
  // Values read before the end was met stay in their variables.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_THROW(in.skip(), InputError);
  EXPECT_THROW(in.next_record(), InputError);
}

struct BadCase {
  const char* text;
  const char* format;
  // A '*' here selects the list-directed read of three floats.
  char target;  // i: int, f: float, l: logical
  const char* what;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << "'" << c.text << "' " << c.format; }

class RecordReaderBadField : public ::testing::TestWithParam<BadCase> {};

TEST_P(RecordReaderBadField, ThrowsWithTheFieldAndItsColumns) {
  const BadCase& c = GetParam();
  RecordReader in(std::string("first record\n") + c.text + "\n", "input.txt");
  in.skip();
  int i = 0;
  float f = 0.0f;
  bool l = false;
  try {
    // The same variable may be given twice because only the error is looked at, not the value.
    if (c.target == 'i') in.read(c.format, i, i);
    if (c.target == 'f') in.read(c.format, f, f);
    if (c.target == 'l') in.read(c.format, l);
    if (c.target == '*') in.read_free_items(f, f, f);
    FAIL() << "no error";
  } catch (const InputError& e) {
    EXPECT_EQ(e.kind, InputError::BadField);
    EXPECT_EQ(e.line, 2);
    EXPECT_EQ(e.source, "input.txt");
    EXPECT_EQ(e.what(), std::string("input.txt, line 2: ") + c.what);
  }
}

// A formatted read names the columns of the whole field, even past the end of the record: "1..2"
// ends in column 14 but is reported as 11-20. A list-directed read names the columns of the item
// itself, 5-7 for "abc". The quoted text has its outer blanks removed. 99999999999 fits its twelve
// columns but not a 32-bit int, hence the out of range note.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordReaderBadField,
    ::testing::Values(BadCase{"    1   x1", "(2i5)", 'i', "bad integer field 'x1' in columns 6-10"},
                      BadCase{"  1.0", "(2i5)", 'i', "bad integer field '1.0' in columns 1-5"},
                      BadCase{"99999999999", "(i12,i1)", 'i',
                              "bad integer (out of range) field '99999999999' in columns 1-12"},
                      BadCase{"1.5       1..2", "(2f10.5)", 'f', "bad real field '1..2' in columns 11-20"},
                      BadCase{"    x", "(l5)", 'l', "bad logical field 'x' in columns 1-5"},
                      BadCase{"1.0 abc 2", "*", '*', "bad real item 'abc' in columns 5-7"},
                      BadCase{"1.0 0*2", "*", '*', "bad repeat count item '0*2' in columns 5-7"}));

// The records hold plain integers, so it is the pairing of format and variable that is refused.
// That gives FormatError, where bad input gives InputError.
TEST(RecordReader, MismatchedTargetsAndInputLiteralsAreProgramFaults) {
  RecordReader in("    1\n    1\n    1\n", "t");
  float f = 0.0f;
  int i = 0;
  std::string s;
  EXPECT_THROW(in.read("(i5)", f), shared::FormatError);
  EXPECT_THROW(in.read("(f5.1)", i), shared::FormatError);
  EXPECT_THROW(in.read("('x',i5)", i), shared::FormatError);
  EXPECT_THROW(in.read_free_items(s), shared::FormatError);
}

TEST(RecordReader, ListReadsMayEndWithASlashOrLeaveNullValues) {
  // In the first record the slash ends the read, so 7 is never taken. In the second the leading
  // comma leaves item 1 untouched and "2*" leaves items 2 and 3, which puts 4 in item 4.
  RecordReader in("1.5 / 7\n, 2*, 4\nnext\n", "t");
  std::vector<float> v{-1.0f, -1.0f, -1.0f};
  in.read_free(std::span<float>(v));
  // The starting value -1 shows which elements were left as they were.
  EXPECT_EQ(v, (std::vector<float>{1.5f, -1.0f, -1.0f}));
  std::vector<float> w{-1.0f, -1.0f, -1.0f, -1.0f};
  in.read_free(std::span<float>(w));
  EXPECT_EQ(w, (std::vector<float>{-1.0f, -1.0f, -1.0f, 4.0f}));
  // What followed the slash was dropped with its record, so the next record is the third line.
  EXPECT_EQ(in.next_record(), "next");
}

// A read tells which of its values first came out as no finite number: an
// infinity or a NaN as written, or a literal beyond the range of its
// target (1.0E+39 is finite as a double). Every read starts afresh.
TEST(RecordReader, TellsTheFirstValueThatIsNotFinite) {
  struct Case {
    const char* record;
    // Place in the list of variables, counted from 1 and including the integer n, so the first
    // real is item 2; 0 means that all were finite.
    int item;
    const char* field;
  };
  const Case cases[] = {{"    1       2.5       3.5", 0, ""},
                        {"    1       Inf       NaN", 2, "Inf"},
                        {"    2  1.0E+39  -Infinity", 2, "1.0E+39"},
                        {"    3       1.0 nan(0x1)", 3, "nan(0x1)"},
                        {"    4     1.e40,2", 2, "1.e40"}};
  for (const Case& c : cases) {
    RecordReader in(c.record, "t");
    int n = 0;
    float a = 0, b = 0;
    in.read("(i5,2f10.5)", n, a, b);
    EXPECT_EQ(in.nonfinite().item, c.item) << c.record;
    EXPECT_EQ(in.nonfinite().field, c.field) << c.record;
  }
  RecordReader in("    1.0E+39      Inf\n1.0 2.0 3.0\n1.0 -inf 1e39\n", "t");
  double x = 0, y = 0;
  // Both variables are double, so 1.0E+39 is in range and the infinity in item 2 is the first hit;
  // as floats the answer would be item 1.
  in.read("(2f12.5)", x, y);
  EXPECT_EQ(in.nonfinite().item, 2);
  float p[3];
  in.read_free(std::span<float>(p));
  // Back to 0 although the read before it reported item 2.
  EXPECT_EQ(in.nonfinite().item, 0);
  in.read_free(std::span<float>(p));
  // 1e39 is too large for a float as well, but item 3 comes later and is not the one reported.
  EXPECT_EQ(in.nonfinite().item, 2);
  EXPECT_EQ(in.nonfinite().field, "-inf");
}

// A read tells which of its real fields took implied decimals: a non-zero
// value without a decimal point under a descriptor with decimals, an
// exponent included ("15e1" under f10.4 is 0.015, as gfortran reads it).
// Zeros, values with a point, integers, f10.0 and infinities do not count;
// every read starts afresh.
TEST(RecordReader, TellsTheRealFieldsThatTookImpliedDecimals) {
  RecordReader in("         1        1.         0         7         7      15e1       Inf        -2\n"
                  "        1.\n",
                  "t");
  float a = 0, b = 0, c = 0, e = 0, f = 0, g = 0, h = 0;
  int d = 0;
  // Items 1, 6 and 8 count. Item 2 has a point, item 3 is zero, item 4 is an integer, item 5 has
  // no decimals in its descriptor and item 7 is infinite.
  in.read("(3f10.4,i10,f10.0,f10.4,f10.4,e10.3)", a, b, c, d, e, f, g, h);
  // An ASSERT, because the lines below index the list and need its three entries.
  ASSERT_EQ(in.implied().size(), 3u);
  EXPECT_EQ(in.implied()[0].item, 1);
  EXPECT_EQ(in.implied()[0].field, "1");
  EXPECT_EQ(in.implied()[0].decimals, 4);
  EXPECT_FLOAT_EQ(static_cast<float>(in.implied()[0].value), 0.0001f);
  EXPECT_EQ(in.implied()[1].item, 6);
  EXPECT_EQ(in.implied()[1].field, "15e1");
  // Four implied decimals turn 15 into 0.0015, and the exponent 1 then gives 0.015.
  EXPECT_FLOAT_EQ(static_cast<float>(in.implied()[1].value), 0.015f);
  EXPECT_EQ(in.implied()[2].item, 8);
  EXPECT_EQ(in.implied()[2].field, "-2");
  // The count comes from the item's own descriptor, e10.3, not from the f10.4 fields before it.
  EXPECT_EQ(in.implied()[2].decimals, 3);
  EXPECT_EQ(e, 7.0f);
  // The second record holds "1." with a point, so the list must come out empty and not keep the
  // three earlier entries.
  in.read("(f10.4)", a);
  EXPECT_TRUE(in.implied().empty());
}

}  // namespace
