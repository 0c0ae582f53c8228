#include "shared/fm_file.hpp"

#include <cmath>
#include <span>

#include "shared/file_start.hpp"
#include "shared/fm_layout.hpp"
#include "shared/records.hpp"
#include "shared/text_lines.hpp"

namespace shared::fm {

namespace {

// The lines of a text (a last line without its line end counts), a
// carriage return before a line end taken off.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> v = text_lines(text);
  for (std::string_view& l : v)
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
  return v;
}

bool finite(const float* v, int n) {
  for (int k = 0; k < n; ++k)
    if (!std::isfinite(v[k])) return false;
  return true;
}

// The first line of a record: "(7f10.0,i8)" of its first 80 columns.
bool first_line(std::string_view line, FmRecord& r) {
  try {
    RecordReader in(std::string(line.substr(0, 80)), "fm");
    auto& a = r.attitude;
    in.read("(7f10.0,i8)", a[0], a[1], a[2], a[3], a[4], a[5], a[6], r.ifm);
  } catch (const InputError&) {
    return false;
  }
  return finite(r.attitude, 7);
}

// A line of six values read list-directed.
bool six(std::string_view line, float* v) {
  try {
    RecordReader in(std::string(line), "fm");
    in.read_free(std::span<float>(v, 6));
  } catch (const InputError&) {
    return false;
  }
  return finite(v, 6);
}

// The lines of a record after its first, in the order of the layout.
std::vector<float*> record_lines(FmRecord& r) {
  std::vector<float*> v = {r.areas, r.lengths, r.sail, r.stat};
  if (component_lines(r.ifm))
    for (float* c : r.comp) v.push_back(c);
  v.push_back(r.viscous);
  v.push_back(r.pressure);
  if (waterline_line(r.ifm)) v.push_back(r.waterline);
  return v;
}

// The longest file read: the head and the records of the longest layout
// (14 and 15 lines), each line within twice the file's 80 columns.
constexpr std::size_t kLineRoom = 160;
constexpr std::size_t kLongestFile = (14 + 15 * kMostRecords) * kLineRoom;

}  // namespace

FmText read_fm_text(const std::string& path) {
  FmText f;
  const FileKind kind = file_kind(path);
  if (kind == FileKind::missing) return f;
  f.status = FmText::refused;
  if (kind != FileKind::regular) {
    f.reason = " is not a regular file, not read";
    return f;
  }
  FileStart start = read_file_start(path, kLongestFile);
  if (start.status != FileStart::ok) {
    f.reason = start.status == FileStart::not_regular ? " is not a regular file, not read" : " cannot be read";
  } else if (!start.whole) {
    f.reason = " is longer than the " + std::to_string(kLongestFile) + " characters of " +
               std::to_string(kMostRecords) + " records, not read";
  } else {
    f.status = FmText::ok;
    f.text = std::move(start.text);
  }
  return f;
}

FmFile read_fm(std::string_view text) {
  FmFile f;
  const std::vector<std::string_view> lines = lines_of(text);
  std::size_t next = 0;
  if (lines.empty()) {
    f.end = FmEnd::bad;
    return f;
  }
  try {
    RecordReader in(std::string(lines[0].substr(0, 80)), "fm");
    in.read("(70x,i8)", f.head_ifm);
  } catch (const InputError&) {
    f.end = FmEnd::bad;
    return f;
  }
  next = static_cast<std::size_t>(head_lines(f.head_ifm));
  if (next > lines.size()) {
    f.end = FmEnd::bad;
    return f;
  }
  while (next < lines.size()) {
    FmRecord r;
    if (!first_line(lines[next++], r)) {
      f.end = FmEnd::bad;
      return f;
    }
    r.lines = 1;
    for (float* v : record_lines(r)) {
      if (next == lines.size()) {
        f.partial = r;
        f.end = FmEnd::partial;
        return f;
      }
      if (!six(lines[next++], v)) {
        f.end = FmEnd::bad;
        return f;
      }
      r.lines += 1;
    }
    f.records.push_back(r);
  }
  return f;
}

}  // namespace shared::fm
