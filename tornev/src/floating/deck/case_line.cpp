// The case lines after the DATASET head: per data set a case line (the
// case name and an optional restart name) and an attitude card. They are
// all read before the first case is built, so that an error anywhere in
// them stops the pass before it has written any file.
#include <climits>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>

#include "floating/deck/deck.hpp"
#include "paths.hpp"
#include "phases.hpp"
#include "shared/messages.hpp"
#include "shared/records.hpp"

namespace tornev {

namespace {

// The first word of the text from column `from` on, and where it ends.
std::string_view word(std::string_view text, std::size_t& from) {
  const std::size_t first = text.find_first_not_of(' ', from);
  if (first == std::string_view::npos) {
    from = text.size();
    return {};
  }
  std::size_t last = text.find(' ', first);
  if (last == std::string_view::npos) last = text.size();
  from = last;
  return text.substr(first, last - first);
}

// A value of the attitude card as its field shows it, without blanks.
std::string card_value(float value) {
  std::string v = shared::fmt("(f10.5)", value);
  v = v.substr(v.find_first_not_of(' '));
  v.pop_back();
  return v;
}

// The refusal of a data set's attitude card: the case, the deck line and
// what is wrong.
[[noreturn]] void refuse_card(State& t, const DataSetLines& d, const std::string& what) {
  shared::stop_with_line(t.out, " error ... case " + d.casnam + ", attitude card (deck line " +
                                    std::to_string(t.in.line_number()) + "): " + what);
}

// The onset flow comes from ahead: a negative speed runs the boat
// backwards, which the solver takes (the sink and trim converge) and
// answers with a negative wave resistance. Speed 0 is the boat at rest.
void require_speed_ahead(State& t, const DataSetLines& d) {
  if (d.uboat < 0.0f)
    refuse_card(t, d, "speed " + card_value(d.uboat) + " is negative; a data set's speed is 0 or more");
}

// The angles of a data set where the boat's geometry holds. At a heel of
// 90 degrees or more an upright keel leaves the water, as a foil does at a
// cant of 90. The wakes trail from the hull and the foils along the boat's
// x axis and the panel method solves an attached flow: a yaw beyond 30
// degrees, or a keel or rudder turned beyond kLargestDeflection, is no
// flow that these model, and most likely a value in another field or unit.
void require_angles(State& t, const DataSetLines& d) {
  const auto within = [&](const char* name, float value, bool ok, const std::string& rule) {
    if (!ok) refuse_card(t, d, std::string(name) + " " + card_value(value) + " degrees is out of range; " + rule);
  };
  within("heel", d.heel, std::fabs(d.heel) < 90.0f,
         "a heel less than 90 in magnitude is needed, short of which the keel stays in the water");
  within("yaw", d.alp, std::fabs(d.alp) <= 30.0f,
         "a yaw of at most 30 in magnitude is needed, within which the wakes along the boat's axis hold");
  const std::string deflection = "a deflection of at most " +
                                 std::to_string(static_cast<int>(deck::kLargestDeflection)) +
                                 " in magnitude is needed, within which the flow about a turned foil holds";
  within("dkeel", d.dkeel, std::fabs(d.dkeel) <= deck::kLargestDeflection, deflection);
  within("drudr", d.drudr, std::fabs(d.drudr) <= deck::kLargestDeflection, deflection);
}

void attitude_card(State& t, DataSetLines& d) {
  t.in.read("(f10.5,f10.5,f10.5,f10.5,f10.5,f10.5,f10.5)", d.uboat, d.heel, d.alp, d.dkeel, d.drudr, d.sink, d.trim);
  constexpr std::string_view names[] = {"speed", "heel", "yaw", "dkeel", "drudr", "sink", "trim"};
  deck::refuse_implied(t, t.in.implied(), "case " + d.casnam + ", attitude card", t.in.line_number(), names);
  deck::require_finite(t, std::initializer_list<float>{d.uboat, d.heel, d.alp, d.dkeel, d.drudr, d.sink, d.trim},
                       "attitude card");
  require_speed_ahead(t, d);
  require_angles(t, d);
}

// The longest case name. The name is the stem of the case's files in the
// case folder, and the longest of their names, that of a file's temporary
// while it is written ("<name>.g01.<pid>.<n>.tmp", a pid of at most 7
// digits and n below 100), must fit the NAME_MAX characters of a name.
constexpr std::size_t kLongestCaseName = NAME_MAX - std::string_view(".g00.4194304.99.tmp").size();

// A case name that makes no file name of the case folder is refused: a
// slash would put the files in another folder (one that is not there, or
// another case's), and a longer name leaves no room for the suffixes. So
// is a path of the case's files that does not fit the path slot.
void require_file_name(State& t, const DataSetLines& d, int line) {
  const auto refuse = [&](const std::string& why) {
    shared::stop_with_line(t.out, " error ... case " + d.casnam + ", case line (deck line " + std::to_string(line) +
                                      "): a case name is the stem of the names of the case's files in the case "
                                      "folder, " + why);
  };
  if (d.casnam.find('/') != std::string::npos) refuse("and holds no slash");
  if (d.casnam.size() > kLongestCaseName)
    refuse("of at most " + std::to_string(kLongestCaseName) + " characters, not " + std::to_string(d.casnam.size()));
  path_of(t, t.charvs.outdir.view(), d.casnam, ".g00");
}

// The second word of a case line is the case's restart name. Without a
// restart folder the case starts from the files of the case of that name
// in the case folder: a line "my barge" meant as one name would be read as
// the case "my" started from the case "barge", so the reading is told.
void tell_restart_name(State& t, const DataSetLines& d, int line) {
  const std::string_view rstdir = t.charvs.rstdir.trimmed();
  if (d.rstnam.empty() || !(rstdir.empty() || rstdir == "none")) return;
  t.out.line(" warning ... case " + d.casnam + ", case line (deck line " + std::to_string(line) + "): " + d.rstnam +
             ", its second word, is the case's restart name: with the restart folder none the case starts from the "
             "files of case " + d.rstnam + " in the case folder (a case name holds no blank)");
}

// One side is the starboard half mirrored in the centreplane: the solver's
// image of it is the boat upright and running straight. A heeled hull and
// its free-surface edges reach across that plane and overlap their own
// images, with or without a free surface (the solver then solves a boat
// that is neither the heeled one nor the upright one); a yawed onset flow
// meets the image half from the other side, and a one-sided run sheds no
// foil wakes, so no foil carries the side force of the leeway. A heeled
// or yawed data set is therefore refused one-sided: it needs both sides.
void require_both_sides(State& t, const DataSetLines& d) {
  if (t.iconst.nsides != 1) return;
  const auto refuse = [&](const char* angle, float value, const char* kind) {
    refuse_card(t, d, std::string(angle) + " " + card_value(value) + " with one side (GENERAL card 2 value 1 = 1); a " +
                          kind + " data set needs both sides (card 2 value 1 = 2)");
  };
  if (d.heel != 0.0f) refuse("heel", d.heel, "heeled");
  if (d.alp != 0.0f) refuse("yaw", d.alp, "yawed");
}

// In the run-script mode every data set with a case name that a pass
// builds enters its case list, one entry a data set (a name given twice
// counts twice), and the list holds at most ncasmx. The first pass, and
// every pass with the force flag, builds every data set it can, so a deck
// with more would stop such a pass only after the first ncasmx cases had
// been built and their files written: it is refused here, in every pass
// of the deck, naming the case line of the first data set beyond them.
void require_one_case_list(State& t, int cases, const std::string& first_beyond, int line) {
  if (std::abs(t.iconst.itmode) != 2 || cases <= ncasmx) return;
  shared::stop_with_line(t.out, " error ... DATASET section: " + std::to_string(cases) + " cases, more than the " +
                                    std::to_string(ncasmx) + " (ncasmx) of a pass's case list in iteration mode " +
                                    std::to_string(t.iconst.itmode) + "; the first beyond them is case " +
                                    first_beyond + " (deck line " + std::to_string(line) + ")");
}

}  // namespace

void read_data_sets(State& t) {
  t.pass.data_sets.clear();
  t.pass.next_data_set = 0;
  int cases = 0, line_beyond = 0;
  std::string first_beyond;
  while (!t.in.at_end()) {
    DataSetLines d;
    const std::string line = deck::path_line(t, "case line");
    std::size_t at = 0;
    d.casnam = word(line, at);
    if (d.casnam.empty()) {
      // A blank case line: its attitude card is passed over with it.
      if (!t.in.at_end()) t.in.skip(1);
    } else {
      if (++cases == ncasmx + 1) {
        first_beyond = d.casnam;
        line_beyond = t.in.line_number();
      }
      d.rstnam = word(line, at);
      require_file_name(t, d, t.in.line_number());
      tell_restart_name(t, d, t.in.line_number());
      attitude_card(t, d);
      require_both_sides(t, d);
    }
    t.pass.data_sets.push_back(std::move(d));
  }
  require_one_case_list(t, cases, first_beyond, line_beyond);
}

CaseLine next_case(State& t) {
  t.charvs.casnam.assign("");
  if (t.pass.next_data_set >= t.pass.data_sets.size()) return CaseLine::end;
  const DataSetLines& d = t.pass.data_sets[t.pass.next_data_set++];
  if (d.casnam.empty()) {
    t.out.line(" notice ... blank case line, its data set is skipped");
    return CaseLine::blank;
  }
  t.charvs.casnam.assign(d.casnam);
  t.charvs.rstnam.assign(d.rstnam);
  auto& r = t.rconst;
  r.uboat = d.uboat;
  r.heel = d.heel;
  r.alp = d.alp;
  r.dkeel = d.dkeel;
  r.drudr = d.drudr;
  r.sink = d.sink;
  r.trim = d.trim;
  return CaseLine::read;
}

}  // namespace tornev
