// The figures that the README and docs/validation.md quote of the bundled
// cases and of the DTMB 5415, each as its run gives it: the two spheres by
// their report scripts, the sample yacht's waterlines by tornev's tables,
// the iterated decks (the Wigley, the yacht, and the DTMB 5415 on the
// coarser grid that docs/validation.md quotes) by the job script, as a user
// runs them. Each case runs once; every figure holds within the rounding
// that another processor's BLAS kernels give, and its doc quotes it as the
// table has it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "boats/yacht.hpp"
#include "job_folder.hpp"
#include "process.hpp"
#include "support/run.hpp"

namespace queue::test {
namespace {

using shared::testing::lines_of;
using shared::testing::read_file;

const fs::path kSource = fs::path(EXAMPLES_DIR).parent_path();
// The validation hull beside the source tree, where docs/validation.md
// names it.
const fs::path kDtmb = kSource.parent_path() / "shared" / "validation" / "dtmb5415";

// The rounding that another processor's BLAS kernels give, as the spread
// of the figures of the bundled decks, the DTMB 5415 and their grids 1.5
// times finer between Debian's serial and threaded OpenBLAS and between
// the direct and the block-iterative solve (docs/validation.md, "The
// verdict and the rounding"), with a margin: forces, coefficients and
// areas as a share (0.37 % at most: the loop ends a pass or more sooner or
// later, its figures still moving within the job's bounds), the sink on
// the boat's length (0.0006 %), the trim in degrees (0.0013), the pass
// the loop converges in (two apart on the DTMB 5415 on 61 stations, three
// on finer grids), and the surface's largest change in a pass near the
// end as a factor, since it halves from pass to pass there.
constexpr float kShare = 0.005f, kSinkOfLength = 0.00002f, kTrimDegrees = 0.002f, kChangeFactor = 2.0f;
constexpr int kPasses = 2;

enum class Kind { share, sink, trim, pass, change };

// A case's run: the job's output and summary, a report script's lines or
// tornev's output; the case's name and the boat's length.
struct Ran {
  int status = -1;
  std::string output, summary;
  std::string name;
  float length = 1;
};

// The first number of a text, negative where the words after it say the
// sink is up or the trim bow down (the pass table's signs: sink down, trim
// bow up); thousands' commas are taken out.
float signed_number(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ','), text.end());
  const std::size_t at = text.find_first_of("-0123456789");
  if (at == std::string::npos) return NAN;
  char* end = nullptr;
  const float v = std::strtof(text.c_str() + at, &end);
  const std::string words = end;
  const bool negative = (words.find(" up") != std::string::npos && words.find("bow up") == std::string::npos) ||
                        words.find("bow down") != std::string::npos;
  return negative ? -v : v;
}

// The numbers of a text, a word each (a comma or a bracket may close
// one); a "-" of the pass table, no figure, stands as not a number.
std::vector<float> numbers_of(const std::string& text) {
  std::vector<float> v;
  std::istringstream in(text);
  for (std::string word; in >> word;) {
    if (word == "-") {
      v.push_back(NAN);
      continue;
    }
    char* end = nullptr;
    const float f = std::strtof(word.c_str(), &end);
    if (end != word.c_str() && (*end == '\0' || std::string(end) == "," || std::string(end) == ")")) v.push_back(f);
  }
  return v;
}

// The figure `column` (0 the first number) that `label` names in a run:
// - a line of the summary's forces table by its name: the force, then its
//   coefficient;
// - "pass", the pass the case converged in; "S", the wetted area its
//   coefficients are on; "sink" and "trim", of the solver run its figures
//   come from;
// - "first row", "last solved row", "converged row" of the pass table:
//   resistance, side force (two-sided only), sink, trim, yfsmax;
// - "first transom" and "last transom", the transom's notice of pass 1
//   and of the last pass that printed one: its immersion, Froude number,
//   dry share and beam-to-draft ratio;
// - a line of a report script by its words ("cp at the equator");
// - a waterline table of tornev ("sailing waterline characteristics"):
//   swet, disp, xcg, ycg, zcg, the sink at the centre of gravity.
float figure(const Ran& r, const std::string& label, int column) {
  const std::vector<std::string> summary = lines_of(r.summary), output = lines_of(r.output);
  std::vector<float> v;
  if (label == "pass" || label == "S") {
    const std::string word = label == "pass" ? r.name + ": converged in pass " : "S = ";
    const std::size_t at = r.summary.find(word);
    return at == std::string::npos ? NAN : std::strtof(r.summary.c_str() + at + word.size(), nullptr);
  }
  if (label == "sink" || label == "trim") {
    for (const std::string& line : summary) {
      const std::size_t sink = line.find(": sink "), trim = line.find(", trim ");
      if (line.find("from the solver run") == std::string::npos || sink == std::string::npos || trim == std::string::npos)
        continue;
      return signed_number(label == "sink" ? line.substr(sink, trim - sink) : line.substr(trim));
    }
    return NAN;
  }
  if (label.ends_with(" row")) {
    std::vector<std::vector<float>> rows;
    for (const std::string& line : output) {
      std::istringstream in(line);
      int pass = 0;
      std::string name;
      if (in >> pass >> name && name == r.name) rows.push_back(numbers_of(line.substr(line.find(name) + name.size())));
    }
    if (rows.size() < 2) return NAN;
    v = label == "first row" ? rows.front() : label == "converged row" ? rows.back() : rows[rows.size() - 2];
  } else if (label == "first transom" || label == "last transom") {
    // The notice of the transom's immersion, Froude number, dry share and
    // beam-to-draft ratio, of pass 1 and, after "in pass", of the last.
    for (const std::string& line : summary) {
      const std::size_t at = line.find("transom immersion"), last = line.find("; in pass ");
      if (at == std::string::npos) continue;
      v = numbers_of(label == "first transom" ? line.substr(at, line.find(" (", at) - at)
                     : last == std::string::npos ? std::string()
                                                 : line.substr(line.find("transom immersion", last)));
      break;
    }
  } else if (label.ends_with(" waterline characteristics")) {
    // The row under the heading that names swet.
    const auto at = std::find(output.begin(), output.end(), label);
    const auto heading = std::find_if(at, output.end(), [](const std::string& l) { return l.starts_with("         swet"); });
    if (heading != output.end() && heading + 1 != output.end()) v = numbers_of(*(heading + 1));
  } else {
    for (const std::string& line : summary) {
      const std::size_t at = line.find_first_not_of(' ');
      if (at != std::string::npos && line.compare(at, label.size() + 1, label + " ") == 0) {
        v = numbers_of(line.substr(at + label.size()));
        break;
      }
    }
  }
  return column < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(column)] : NAN;
}

// The run of each case, made when the test first asks for it.
const Ran& run_of(const std::string& name) {
  static std::map<std::string, std::unique_ptr<Ran>> runs;
  if (auto r = runs.find(name); r != runs.end()) return *r->second;
  auto r = std::make_unique<Ran>();
  r->name = name;
  SubmitFolder f;
  if (name == "sphere" || name == "submerged-sphere") {
    // The solver on the case's input in a copy of its folder, then its
    // report script.
    fs::copy(fs::path(EXAMPLES_DIR) / name, f.path(name));
    const char* path = std::getenv("PATH");
    const fs::path out = f.path("report.out");
    const Job j = wait_for(spawn({"/bin/sh", "-c", tornev::test::sh_quoted(VASKOR_CW_EXE) + " < input > output && bash report"},
                                 f.path(name), clean_environment({{"PATH", path ? path : "/usr/bin:/bin"}}), out),
                           out, 300);
    r->status = j.status, r->summary = j.output;
  } else if (name == "yacht-waterlines") {
    const shared::testing::TempDir dir("waterlines");
    boats::write_network_files(dir.path() / "nets", boats::make_yacht().files);
    const tornev::test::Result t = tornev::test::run_tornev(read_file(fs::path(EXAMPLES_DIR) / name / "deck"), dir);
    r->status = t.status, r->output = t.output;
    r->length = 30.929f;
  } else {
    std::string deck;
    if (name == "dtmb5415") {
      fs::copy_file(kDtmb / "dtmb5415.hull", f.path("nets/dtmb5415.hull"));
      deck = read_file(kDtmb / "deck");
      // Its coarser grid: 61 stations in place of the 81 the deck gives.
      for (const auto& [given, coarser] : {std::pair<std::string, std::string>{"hull     0   81   17", "hull     0   61   13"},
                                           {"surf     0   81  -31", "surf     0   61  -23"}})
        deck.replace(deck.find(given), given.size(), coarser);
      f.use_bundled_example();
      r->length = 5.72f;
    } else if (name == "yacht") {
      f.use_yacht();
      deck = read_file(fs::path(EXAMPLES_DIR) / name / "deck");
      r->length = 30.929f;
    } else {
      f.use_bundled_example();
      deck = read_file(fs::path(EXAMPLES_DIR) / name / "deck");
      r->length = 10.0f;
    }
    f.write("deck", deck);
    const Job j = f.run({"deck"});
    r->status = j.status, r->output = j.output;
    r->summary = f.exists("deck.passes/summary") ? f.read("deck.passes/summary") : "";
  }
  return *(runs[name] = std::move(r));
}

// A figure as the docs quote it: the case, which figure of its run (a
// label and a column of figure()), and the words of docs/validation.md and
// of the README that hold it (none where the doc does not quote it): the
// first number in them, signed by the words after it.
struct Quoted {
  const char* run;
  const char* label;
  int column;
  Kind kind;
  const char* validation;
  const char* readme = nullptr;
};

const Quoted kQuoted[] = {
    {"sphere", "cp at the equator", 0, Kind::share, "-1.2237 against potential flow"},
    {"sphere", "cp at the equator", 2, Kind::share, "potential flow's -1.2500"},
    {"sphere", "cp at the equator", 3, Kind::share, "2.1 % off"},
    {"submerged-sphere", "wave resistance coefficient", 0, Kind::share, "0.07616 against linear theory"},
    {"submerged-sphere", "wave resistance coefficient", 1, Kind::share, "linear theory's 0.07702"},
    {"submerged-sphere", "wave resistance coefficient", 2, Kind::share, "ratio 0.989"},
    {"wigley", "pass", 0, Kind::pass, "converged in pass 10 (nine solver runs"},
    {"wigley", "wave resistance (of the pressure)", 0, Kind::share, "resistance of 0.72596 lb"},
    {"wigley", "wave resistance (of the pressure)", 1, Kind::share, "Cw 1.6875E-03 on the wetted area"},
    {"wigley", "S", 0, Kind::share, "(14.928 ft^2)"},
    {"wigley", "sink", 0, Kind::sink, "sink 0.02371 ft down"},
    {"wigley", "trim", 0, Kind::trim, "trim 0.0366 degrees stern down"},
    {"wigley", "converged row", 4, Kind::change, "-2.843E-04 ft"},
    {"yacht-waterlines", "design waterline characteristics", 0, Kind::share, "wet 266.300 ft^2"},
    {"yacht-waterlines", "design waterline characteristics", 1, Kind::share, "displace 10105.3 lb"},
    {"yacht-waterlines", "sailing waterline characteristics", 1, Kind::share, "weight of 10228.8 lb"},
    {"yacht-waterlines", "sailing waterline characteristics", 5, Kind::sink, "sink 0.010570 ft"},
    {"yacht-waterlines", "sailing waterline characteristics", 0, Kind::share, "wet 267.383 ft^2"},
    {"yacht", "pass", 0, Kind::pass, "pass 12 (eleven solver runs)"},
    {"yacht", "S", 0, Kind::share, "S = 267.382 ft^2, the wetted", "S = 267.382 ft^2 the wetted"},
    {"yacht", "sink", 0, Kind::sink, "Sink 0.20771 ft up", "sink (down) -0.20771 ft"},
    {"yacht", "trim", 0, Kind::trim, "trim 0.9012 degrees bow down;", "trim (bow up) -0.9012 degrees"},
    {"yacht", "pressure resistance (wave and induced)", 0, Kind::share, "| 84.046 lb |", "8.4046E+01 lb"},
    {"yacht", "pressure resistance (wave and induced)", 1, Kind::share, "| 2.5908E-03 |", "2.5908E-03"},
    {"yacht", "induced drag (Trefftz plane)", 0, Kind::share, "| 9.6448 lb |", "9.6448E+00 lb"},
    {"yacht", "induced drag (Trefftz plane)", 1, Kind::share, "| 2.9731E-04 |", "2.9731E-04"},
    {"yacht", "viscous resistance", 0, Kind::share, "| 92.354 lb |", "9.2354E+01 lb"},
    {"yacht", "viscous resistance", 1, Kind::share, "| 2.8469E-03 |", "2.8469E-03"},
    {"yacht", "hull", 0, Kind::share, "| 65.526, 8.2404", "6.5526E+01 lb"},
    {"yacht", "hull", 1, Kind::share, nullptr, "2.0199E-03"},
    {"yacht", "keel", 0, Kind::share, "8.2404, 7.3511"},
    {"yacht", "bulb", 0, Kind::share, "7.3511, 4.4799"},
    {"yacht", "wing", 0, Kind::share, "4.4799, 3.9923"},
    {"yacht", "rudder", 0, Kind::share, "3.9923, 2.7640"},
    {"yacht", "forward rudder", 0, Kind::share, "2.7640 lb |"},
    {"yacht", "total resistance", 0, Kind::share, "| 176.40 lb |", "1.7640E+02 lb"},
    {"yacht", "total resistance", 1, Kind::share, "| 5.4377E-03 |", "5.4377E-03"},
    {"yacht", "side force", 0, Kind::share, "| 601.95 lb |", "6.0195E+02 lb"},
    {"yacht", "side force", 1, Kind::share, "| 1.8556E-02 |", "1.8556E-02"},
    {"yacht", "side force (Trefftz plane)", 0, Kind::share, "| 573.40 lb, 4.7 % less |", "5.7340E+02 lb"},
    {"yacht", "side force (Trefftz plane)", 1, Kind::share, "| 1.7676E-02 |", "1.7676E-02"},
    {"yacht", "side force (Trefftz plane)", 0, Kind::share, "(573.40 against 601.95 lb)", "(573.40 against 601.95 lb)"},
    {"yacht", "side force", 0, Kind::share, "against 601.95 lb)", "against 601.95 lb)"},
    {"yacht", "induced drag (Trefftz plane)", 0, Kind::share, nullptr, "induced drag (9.64 lb)"},
    {"yacht", "heeling moment (dynamic and viscous)", 0, Kind::share, "| 3,136.9 lb ft |", "3.1369E+03 lb ft"},
    {"yacht", "heeling moment (dynamic and viscous)", 1, Kind::share, "| 3.1264E-03 |", "3.1264E-03"},
    {"yacht", "righting moment (hydrostatic)", 0, Kind::share, "| -20,702 lb ft |", "-2.0702E+04 lb ft"},
    {"yacht", "righting moment (hydrostatic)", 1, Kind::share, "| -2.0633E-02 |", "-2.0633E-02"},
    {"yacht", "yawing moment", 0, Kind::share, "| 2,929.4 lb ft |"},
    {"yacht", "yawing moment", 1, Kind::share, "| 2.9197E-03 |"},
    // The pass table's rows: resistance, side force, sink down, trim bow up,
    // the surface's largest change.
    {"yacht", "first row", 0, Kind::share, "167.01 lb, 578.69 lb", "1.6701E+02 5.7869E+02"},
    {"yacht", "first row", 1, Kind::share, "578.69 lb, -0.29336 ft", "5.7869E+02 -0.29336"},
    {"yacht", "first row", 2, Kind::sink, "-0.29336 ft, -0.4868 degrees, 3.984E-01", "-0.29336 -0.4868 3.984E-01"},
    {"yacht", "first row", 3, Kind::trim, "-0.4868 degrees, 3.984E-01", "-0.4868 3.984E-01"},
    {"yacht", "first row", 4, Kind::share, "3.984E-01 ft; pass 11", "3.984E-01 unconverged"},
    {"yacht", "last solved row", 0, Kind::share, "176.40 lb, 601.95 lb, -0.20771", "1.7640E+02 6.0195E+02"},
    {"yacht", "last solved row", 1, Kind::share, "601.95 lb, -0.20771 ft", "6.0195E+02 -0.20771"},
    {"yacht", "last solved row", 2, Kind::sink, "-0.20771 ft, -0.9012 degrees", "-0.20771 -0.9012 2.647E-03"},
    {"yacht", "last solved row", 3, Kind::trim, "-0.9012 degrees, 2.647E-03", "-0.9012 2.647E-03"},
    {"yacht", "last solved row", 4, Kind::change, "2.647E-03 ft. The loop", "2.647E-03 surface unconverged"},
    {"yacht", "converged row", 4, Kind::change, "1.521E-03 ft (moments", "1.521E-03 converged"},
    // The transom's notices of pass 1 and of the last solver run.
    {"yacht", "first transom", 0, Kind::share, "0.41511 ft, 3.02"},
    {"yacht", "first transom", 1, Kind::share, "3.02, 0.21599"},
    {"yacht", "first transom", 2, Kind::share, "0.21599 and 8.59"},
    {"yacht", "first transom", 3, Kind::share, "8.59 in pass 1,"},
    {"yacht", "last transom", 0, Kind::share, "0.61013 ft, 3.09"},
    {"yacht", "last transom", 1, Kind::share, "3.09, 0.18834"},
    {"yacht", "last transom", 2, Kind::share, "0.18834 and 7.14"},
    {"yacht", "last transom", 3, Kind::share, "7.14 in pass 11"},
    {"dtmb5415", "wave resistance (of the pressure)", 1, Kind::share, "Cw 1.0869E-03"},
    {"dtmb5415", "pass", 0, Kind::pass, "pass 12, sink 0.00929"},
    {"dtmb5415", "sink", 0, Kind::sink, "sink 0.00929 m down"},
    {"dtmb5415", "trim", 0, Kind::trim, "trim 0.1368 degrees bow down"},
    {"dtmb5415", "S", 0, Kind::share, "(4.849 m^2)"},
};

// Whether a run's figure holds the quoted one within the rounding of its
// kind; `length` is the boat's.
bool within(Kind kind, float ran, float quoted, float length) {
  switch (kind) {
    case Kind::share: return std::fabs(ran - quoted) <= kShare * std::fabs(quoted);
    case Kind::sink: return std::fabs(ran - quoted) <= kSinkOfLength * length;
    case Kind::trim: return std::fabs(ran - quoted) <= kTrimDegrees;
    case Kind::pass: return std::fabs(ran - quoted) <= kPasses;
    case Kind::change:
      return ran * quoted > 0 && std::fabs(ran) <= kChangeFactor * std::fabs(quoted) &&
             std::fabs(quoted) <= kChangeFactor * std::fabs(ran);
  }
  return false;
}

// The doc's text with every run of blanks and line ends as one blank, so
// that a quote may run across the doc's line breaks.
std::string flowed(const std::string& text) {
  std::string s;
  for (char c : text)
    if (c != ' ' && c != '\n') s += c;
    else if (!s.empty() && s.back() != ' ') s += ' ';
  return s;
}

TEST(QuotedFigures, HoldInTheirRunsAsTheDocsQuoteThem) {
  if (!tornev::test::have_csh()) GTEST_SKIP() << "csh is not installed";
  const std::string validation = flowed(read_file(kSource / "docs" / "validation.md")),
                    readme = flowed(read_file(kSource / "README.md"));
  bool dtmb_told = false;
  for (const Quoted& q : kQuoted) {
    SCOPED_TRACE(std::string(q.run) + ", " + q.label + " " + std::to_string(q.column));
    if (std::string(q.run) == "dtmb5415" && !fs::exists(kDtmb / "deck")) {
      if (!dtmb_told) std::printf("no %s: the DTMB 5415's figures are not checked\n", kDtmb.c_str());
      dtmb_told = true;
      continue;
    }
    const Ran& r = run_of(q.run);
    ASSERT_EQ(r.status, 0) << r.output << r.summary;
    const float ran = figure(r, q.label, q.column);
    for (const auto& [doc, text] : {std::pair{&validation, q.validation}, std::pair{&readme, q.readme}}) {
      if (text == nullptr) continue;
      const std::string where = doc == &validation ? "docs/validation.md" : "README.md";
      EXPECT_NE(doc->find(text), std::string::npos) << where << " does not quote \"" << text << "\"";
      const float quoted = signed_number(text);
      EXPECT_TRUE(within(q.kind, ran, quoted, r.length))
          << where << " quotes \"" << text << "\" (" << quoted << "), the run gives " << ran;
    }
  }
}

}  // namespace
}  // namespace queue::test
