// The formatted writer against gfortran: every case of the table that
// tests/oracle/write_table.py made with gfortran is printed again here and
// must come out column for column the same.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "shared/records.hpp"

namespace {

// The kind letter decides in values_of how the text is decoded; until then the text stays as the
// table holds it.
struct Value {
  char kind;         // f, d, i, k, s, l
  std::string text;  // bits in hex for reals, digits, the string, T or F
};

struct WriteCase {
  int line = 0;
  std::string format;
  std::vector<Value> values;
  std::string expected;  // the records, each with its '\n'
};

using WriteTable = std::map<std::string, std::vector<WriteCase>>;

// Builds the table line by line with section and the last case as its state. A "fmt " line opens a
// case and later value and "= " lines attach to it through back(), so they must follow one in
// their section. A file that cannot be opened gives an empty table, which the lookup in the test
// reports.
WriteTable load_write_table() {
  std::ifstream in(std::string(SHARED_TEST_DATA) + "/records_write.txt");
  WriteTable table;
  std::string section;
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      // Drops both brackets: "[fixed]" has 7 characters, so substr(1, 5) gives "fixed".
      section = line.substr(1, line.size() - 2);
    } else if (line.rfind("fmt ", 0) == 0) {
      table[section].push_back(WriteCase{n, line.substr(4), {}, {}});
    } else if (line.rfind("= ", 0) == 0) {
      // A record of several lines grows here one by one; "= " with nothing after it adds an empty
      // record.
      table[section].back().expected += line.substr(2) + "\n";
    } else {
      // Skips the kind letter and one separator only, so a string value keeps its own leading and
      // trailing blanks.
      std::string text = line.substr(2);
      // For reals just the hex word counts; without a blank, find gives npos and the whole text
      // stays.
      if (line[0] == 'f' || line[0] == 'd') text = text.substr(0, text.find(' '));
      table[section].back().values.push_back(Value{line[0], text});
    }
  }
  return table;
}

shared::FList values_of(const WriteCase& c) {
  shared::FList list;
  for (const Value& v : c.values) {
    switch (v.kind) {
      case 'f':
        // Going through the bits avoids any decimal rounding: 3FC00000 becomes exactly 1.5f. The
        // cast to 32 bits is needed because bit_cast demands equal sizes.
        list.add(std::bit_cast<float>(static_cast<std::uint32_t>(std::stoul(v.text, nullptr, 16))));
        break;
      case 'd':
        list.add(std::bit_cast<double>(static_cast<std::uint64_t>(std::stoull(v.text, nullptr, 16))));
        break;
      case 'i':
        list.add(static_cast<std::int32_t>(std::stol(v.text)));
        break;
      case 'k':
        list.add(static_cast<std::int64_t>(std::stoll(v.text)));
        break;
      case 'l':
        list.add(v.text == "T");
        break;
      default:
        list.add(std::string_view(v.text));
    }
  }
  return list;
}

class GfortranTable : public ::testing::TestWithParam<std::string> {};

// The ASSERTs stop before end() is dereferenced or an empty section passes unnoticed; EXPECT_EQ in
// the loop lets the remaining cases run after a mismatch.
TEST_P(GfortranTable, PrintsEveryCaseAsGfortran) {
  const WriteTable table = load_write_table();
  const auto it = table.find(GetParam());
  ASSERT_NE(it, table.end()) << "no section " << GetParam() << " in records_write.txt";
  ASSERT_FALSE(it->second.empty());
  for (const WriteCase& c : it->second) {
    EXPECT_EQ(shared::format_records(c.format, values_of(c)), c.expected)
        << "format " << c.format << ", records_write.txt line " << c.line;
  }
}

// Each name must equal a bracketed heading of the data file; a section not listed here is not run.
INSTANTIATE_TEST_SUITE_P(Sections, GfortranTable,
                         ::testing::Values("integer", "fixed", "exponent", "general", "logical",
                                           "text", "control", "reversion", "solver", "sweep"));

// ------------------------------------------------------------ call forms

TEST(RecordsWrite, PrinterWritesRecordsToItsStream) {
  std::ostringstream os;
  shared::Printer out(os);
  out.write("(a,f10.3)", " panels run time = ", 1.25f);
  out.line("text");
  out.line();
  // The third value is a double among floats and prints alike under the same descriptor.
  out.write("(1x,6e13.5)", 1.0f, 2.0f, 3.0, 4.0f, 5.0f, 6.0f);
  out.write("(a,l10)", " ok", true);
  EXPECT_EQ(os.str(),
            " panels run time =      1.250\n"
            "text\n"
            "\n"
            "   0.10000E+01  0.20000E+01  0.30000E+01  0.40000E+01  0.50000E+01  0.60000E+01\n"
            " ok         T\n");
}

TEST(RecordsWrite, ListsFlattenInOrder) {
  const std::vector<int> v{1, 2, 3};
  const std::vector<float> r{0.5f, 1.5f};
  const std::string s = "str";
  const shared::FixedString<6> name("ab");
  std::int64_t big = 1234567890123;
  std::vector<double> dv{2.5};
  EXPECT_EQ(shared::fmt("(3i2)", v), " 1 2 3\n");
  EXPECT_EQ(shared::fmt("(3i2)", std::span<const int>(v)), " 1 2 3\n");
  // Values are taken across container borders: 7 goes to i2, the two floats to 2f4.1, the double
  // to the last f4.1.
  EXPECT_EQ(shared::fmt("(i2,2f4.1,f4.1)", 7, r, std::span<double>(dv)), " 7 0.5 1.5 2.5\n");
  EXPECT_EQ(shared::fmt("(a,'|',a,'|',a,'|')", s, std::string_view("sv"), name), "str|sv|ab    |\n");
  EXPECT_EQ(shared::fmt("(i16)", big), "   1234567890123\n");
  // Output ends at the first descriptor left without a value, so 13 of the 16 fields add no
  // blanks.
  EXPECT_EQ(shared::format_records("(16i5)", shared::FList(v)), "    1    2    3\n");
  shared::Array<int, 2> a;
  a.allocate(2, 2);
  a(1, 1) = 1;
  a(2, 1) = 2;
  a(1, 2) = 3;
  a(2, 2) = 4;
  // The first index runs fastest, as in Fortran: (1,1), (2,1), (1,2), (2,2).
  EXPECT_EQ(shared::fmt("(4i2)", a), " 1 2 3 4\n");
}

TEST(RecordsWrite, FormatsAreCaseAndBlankInsensitive) {
  EXPECT_EQ(shared::fmt("( 1X , I5 , 2 F6.2 )", 3, 1.0f, 2.0f), "     3  1.00  2.00\n");
  // 1P shifts the point one digit and lowers the exponent to match: 1.50000E+00, where plain E
  // gives 0.15000E+01.
  EXPECT_EQ(shared::fmt("(1P E13.5)", 1.5f), "  1.50000E+00\n");
}

struct BadFormat {
  const char* format;
};

// GoogleTest finds this by argument-dependent lookup, so it must share BadFormat's namespace;
// failures then show the format text.
void PrintTo(const BadFormat& b, std::ostream* os) { *os << b.format; }

class RecordsBadFormat : public ::testing::TestWithParam<BadFormat> {};

TEST_P(RecordsBadFormat, Throws) {
  EXPECT_THROW(shared::fmt(GetParam().format, 1), shared::FormatError);
}

INSTANTIATE_TEST_SUITE_P(Formats, RecordsBadFormat,
                         ::testing::Values(BadFormat{"i5"}, BadFormat{"(i5"}, BadFormat{"(i5))"},
                                           BadFormat{"(q5)"}, BadFormat{"(f10)"}, BadFormat{"(i)"},
                                           BadFormat{"(e10)"}, BadFormat{"('abc)"},
                                           BadFormat{"(0i5)"}, BadFormat{"(-2i5)"},
                                           BadFormat{"(t0,i5)"}, BadFormat{"(es10.3)"}));

TEST(RecordsWrite, IntegerUnderLPrintsAsAFourByteLogical) {
  const shared::logical yes = 1;
  const shared::logical no = 0;
  EXPECT_EQ(shared::fmt("(2l3)", yes, no), "  T  F\n");
}

TEST(RecordsWrite, ValueThatDoesNotSuitItsDescriptorThrows) {
  EXPECT_THROW(shared::fmt("(i5)", 1.0f), shared::FormatError);
  EXPECT_THROW(shared::fmt("(f5.1)", 1), shared::FormatError);
  EXPECT_THROW(shared::fmt("(a)", 1), shared::FormatError);
  EXPECT_THROW(shared::fmt("(i5)", "x"), shared::FormatError);
}

// A literal consumes no value, so repeating the format for the one left over would never end.
TEST(RecordsWrite, ValuesWithoutDataDescriptorThrow) {
  EXPECT_THROW(shared::fmt("('x')", 1), shared::FormatError);
}

// With five decimals the scale factor may run from -4 to 6; 7 and -5 lie just outside.
TEST(RecordsWrite, ScaleFactorOutOfRangeThrows) {
  EXPECT_THROW(shared::fmt("(7pe13.5)", 1.0f), shared::FormatError);
  EXPECT_THROW(shared::fmt("(-5pe13.5)", 1.0f), shared::FormatError);
}

}  // namespace
