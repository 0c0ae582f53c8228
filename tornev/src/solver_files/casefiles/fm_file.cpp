/*
 * Builds the text of a new file's head and gives the place in a record where the solver takes
 * over. Both follow the layout rule for ifm, so a change to the record's lines must be made here
 * and in the writer alike.
 */
#include "solver_files/casefiles/fm_file.hpp"

#include "shared/fm_layout.hpp"
#include "shared/records.hpp"

namespace tornev {

namespace fm = shared::fm;

// A case's file holds a record a pass of a full ITERATION table and one
// more.
static_assert(fm::kMostRecords == kIterRows + 1);

int first_solver_line(int ifm, int ivisc) {
  // Five lines are common to every layout; with component lines and a viscous line from the
  // preprocessor the index is 5 + 6 + 1 = 12.
  return 5 + (fm::component_lines(ifm) ? 6 : 0) + (fm::viscous_by_preprocessor(ivisc) ? 1 : 0);
}

std::string set_heading(std::string_view code) {
  std::string s;
  for (const char* n : {"cfx", "cfy", "cfz", "cmx", "cmy", "cmz"}) {
    // A name over 13 characters would wrap the unsigned padding count.
    const std::string name = n + std::string(code);
    s += std::string(13 - name.size(), ' ') + name;
  }
  return s;
}

std::string fm_head(int ifm, bool lfrud) {
  std::string head;
  for (const char* n : {"speed", "heel", "yaw", "dkeel", "drudr", "sink", "trim"})
    head += std::string(10 - std::string_view(n).size(), ' ') + n;
  std::string text = shared::fmt("(a,i8)", head, ifm);
  const auto names = [](std::initializer_list<const char*> six) {
    std::string s;
    for (const char* n : six) s += std::string(13 - std::string_view(n).size(), ' ') + n;
    return s + "\n";
  };
  text += names({"swethl", "swetkl", "swetbl", "swetbb", "swetrd", "swetwg"});
  text += names({"xwethl", lfrud ? "swetfr" : "xxxxxx", "xxxxxx", "wcrew", "xcrew", "wxcrew"});
  text += set_heading("sl") + "\n" + set_heading("st") + "\n";
  if (fm::component_lines(ifm))
    for (const char* c : {"vhl", "vkl", "vbl", "vwg", "vrd", "vfr"}) text += set_heading(c) + "\n";
  // The cf heading stands whether the preprocessor or the solver supplies that line, so ivisc
  // isn't needed.
  text += set_heading("cf") + "\n" + set_heading("dy") + "\n";
  if (fm::waterline_line(ifm)) text += set_heading("wl") + "\n";
  return text;
}

}  // namespace tornev
