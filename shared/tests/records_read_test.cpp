// The record reader against gfortran: every case of the table that
// tests/oracle/read_table.py made by letting gfortran read the same records
// is read again here; the outcome (values, bad field, end of file) and the
// record that comes next must agree.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "shared/records.hpp"

namespace {

// One case of the table: the records to read, the format and variable types to read them with, and
// what gfortran made of them. load_read_table fills it and check replays it.
struct ReadCase {
  int line = 0;
  std::string format;
  std::vector<std::string> records;
  // Whether the last record ends with a line end; a "noeol" line in the table clears it.
  bool eol = true;
  // One code per variable: i, k, f, d or l, or c followed by a width, as in "c3".
  std::vector<std::string> types;
  std::string outcome;              // ok, bad or eof
  std::vector<std::string> values;  // "i 12", "f 3F800000", "c3 abc", ...
  std::string next;                 // the next record, or "eof"

  std::string text() const {
    std::string t;
    for (std::size_t i = 0; i < records.size(); ++i) {
      t += records[i];
      // The last record gets its line end only if eol is set: records "a" and "b" without it give
      // "a\nb".
      if (i + 1 < records.size() || eol) t += '\n';
    }
    return t;
  }
};

using ReadTable = std::map<std::string, std::vector<ReadCase>>;

// Splits at blanks. A run of blanks gives no empty words, so " i  c3" gives "i" and "c3", and a
// blank text gives none.
std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> w;
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t j = s.find(' ', i);
    const std::size_t end = j == std::string::npos ? s.size() : j;
    if (end > i) w.push_back(s.substr(i, end - i));
    i = end + 1;
  }
  return w;
}

// A bracketed line names the section, a "fmt " line opens a new case in it, and the lines after
// that fill the case opened last. If the file cannot be opened the table stays empty, and the test
// then fails on the missing section.
ReadTable load_read_table() {
  std::ifstream in(std::string(SHARED_TEST_DATA) + "/records_read.txt");
  ReadTable table;
  std::string section;
  std::string line;
  // Counts comments and blank lines too, so that the number in a failure message is the line in
  // the file.
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      section = line.substr(1, line.size() - 2);
      continue;
    }
    if (line.rfind("fmt ", 0) == 0) {
      table[section].push_back(ReadCase{});
      table[section].back().line = n;
      table[section].back().format = line.substr(4);
      continue;
    }
    // A "fmt " line must have come before in this section, since back() needs an existing case.
    ReadCase& c = table[section].back();
    if (line.rfind("rec ", 0) == 0) {
      c.records.push_back(line.substr(4));
    } else if (line == "noeol") {
      c.eol = false;
    } else if (line.rfind("want", 0) == 0) {
      // Cut after four characters rather than five, so that a bare "want" with no variables is
      // accepted; words drops the blank that is left otherwise.
      c.types = words(line.substr(4));
    } else if (line.rfind("= ", 0) == 0) {
      c.outcome = line.substr(2);
    } else if (line.rfind("next ", 0) == 0) {
      c.next = line.substr(5);
    } else {
      // A line with no known keyword is a value. These must stand in the order of the variables,
      // because check pairs them by index.
      c.values.push_back(line);
    }
  }
  return table;
}

// The variables of one read, set to the values gfortran's program gave
// them before its read.
struct Variables {
  // The storage is filled completely before the targets are made, because they refer to its
  // elements; resizing a vector afterwards would leave them dangling.
  explicit Variables(const std::vector<std::string>& types) {
    for (const std::string& t : types) {
      if (t[0] == 'c') {
        chars.emplace_back(std::stoul(t.substr(1)), ' ');
        chars.back()[0] = '?';
      }
    }
    // Each numeric vector has one slot per variable, whatever its type, so that j indexes them
    // directly. Only chars is packed, which is why it needs its own counter nc.
    ints.assign(types.size(), -777);
    longs.assign(types.size(), -777);
    floats.assign(types.size(), -777.0f);
    doubles.assign(types.size(), -777.0);
    logicals.assign(types.size(), shared::Logical{false});
    std::size_t nc = 0;
    for (std::size_t j = 0; j < types.size(); ++j) {
      switch (types[j][0]) {
        case 'i':
          targets.emplace_back(&ints[j]);
          break;
        case 'k':
          targets.emplace_back(&longs[j]);
          break;
        case 'f':
          targets.emplace_back(&floats[j]);
          break;
        case 'd':
          targets.emplace_back(&doubles[j]);
          break;
        case 'l':
          targets.emplace_back(&logicals[j]);
          break;
        default:
          targets.emplace_back(std::span<char>(chars[nc++]));
      }
    }
  }

  // The value of variable j as the table writes it.
  std::string shown(const std::vector<std::string>& types, std::size_t j, std::size_t& nc) const {
    char hex[24];
    switch (types[j][0]) {
      case 'i':
        return "i " + std::to_string(ints[j]);
      case 'k':
        return "k " + std::to_string(longs[j]);
      case 'f':
        // The bit pattern is compared, not a rounded decimal, so the last bit and the sign of zero
        // count: 1.0f shows as "f 3F800000".
        std::snprintf(hex, sizeof hex, "%08X", std::bit_cast<std::uint32_t>(floats[j]));
        return std::string("f ") + hex;
      case 'd':
        std::snprintf(hex, sizeof hex, "%016llX",
                      static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(doubles[j])));
        return std::string("d ") + hex;
      case 'l':
        return std::string("l ") + (logicals[j].v ? "T" : "F");
      default: {
        // Advances nc, so the caller must start it at 0 and go through the variables in order.
        const std::vector<char>& c = chars[nc++];
        return types[j] + " " + std::string(c.begin(), c.end());
      }
    }
  }

  std::vector<std::int32_t> ints;
  std::vector<std::int64_t> longs;
  std::vector<float> floats;
  std::vector<double> doubles;
  std::vector<shared::Logical> logicals;
  std::vector<std::vector<char>> chars;
  std::vector<shared::FTarget> targets;
};

// For a blank text find_last_not_of gives npos, and the result is empty.
std::string rtrim(std::string_view s) {
  const std::size_t n = s.find_last_not_of(' ');
  return std::string(s.substr(0, n == std::string_view::npos ? 0 : n + 1));
}

// Reads one case with fresh variables and compares the outcome first, then the values, then the
// record that follows. The format "*" selects the list-directed read.
void check(const ReadCase& c) {
  SCOPED_TRACE("format " + c.format + ", records_read.txt line " + std::to_string(c.line));
  shared::RecordReader in(c.text(), "case");
  Variables v(c.types);
  std::string outcome = "ok";
  try {
    if (c.format == "*")
      in.read_free_targets(v.targets);
    else
      in.read_list_targets(c.format, v.targets);
  } catch (const shared::InputError& e) {
    outcome = e.kind == shared::InputError::EndOfFile ? "eof" : "bad";
  }
  ASSERT_EQ(outcome, c.outcome);
  // After an expected error neither the values nor the next record are compared.
  if (outcome != "ok") return;
  std::size_t nc = 0;
  for (std::size_t j = 0; j < c.types.size(); ++j) EXPECT_EQ(v.shown(c.types, j, nc), c.values[j]);
  if (c.next == "eof")
    EXPECT_TRUE(in.at_end());
  else if (!in.at_end())
    EXPECT_EQ(rtrim(in.next_record()), c.next);
  else
    ADD_FAILURE() << "at the end, gfortran reads the record '" << c.next << "'";
}

class GfortranReadTable : public ::testing::TestWithParam<std::string> {};

TEST_P(GfortranReadTable, ReadsEveryCaseAsGfortran) {
  const ReadTable table = load_read_table();
  const auto it = table.find(GetParam());
  ASSERT_NE(it, table.end()) << "no section " << GetParam() << " in records_read.txt";
  ASSERT_FALSE(it->second.empty());
  // A failed ASSERT in check leaves only that call, so the remaining cases of the section still
  // run.
  for (const ReadCase& c : it->second) check(c);
}

// These names must match the bracketed headings of the table; a section not listed here is not
// run.
INSTANTIATE_TEST_SUITE_P(Sections, GfortranReadTable,
                         ::testing::Values("integer", "comma", "real", "logical", "text", "control",
                                           "solver", "list"));

}  // namespace
