/*
 * Turns the forces-and-moments file and tornev's printed output into numbers, and those numbers
 * into the phrases the job shows. Output lines are found by the label texts of
 * driver/verdicts.hpp, then word_after cuts out a value and parse checks it. What is absent or
 * unreadable comes back as an empty list, string or optional, which the wording functions leave
 * out.
 */
#include "results.hpp"

#include <cmath>
#include <cstdio>

#include "driver/verdicts.hpp"
#include "files.hpp"

namespace job {

namespace {

// A number as printf writes it with the format.
std::string number(const char* format, double v) {
  char s[64];
  std::snprintf(s, sizeof s, format, v);
  return s;
}

// The text after `label` in a line, up to the next blank after its first
// non-blank character.
std::optional<std::string> word_after(const std::string& line, std::string_view label) {
  // An empty label matches at the start, which gives the line's first word. A word that runs to
  // the end of the line is taken whole.
  const std::size_t at = line.find(label);
  if (at == std::string::npos) return std::nullopt;
  const std::size_t first = line.find_first_not_of(' ', at + label.size());
  if (first == std::string::npos) return std::nullopt;
  return line.substr(first, line.find(' ', first) - first);
}

// The whole word must be a number: "12abc" fails, though v then already holds 12, so callers use v
// only on true.
template <class T>
bool parse(const std::optional<std::string>& text, T& v) {
  if (!text) return false;
  try {
    std::size_t used = 0;
    if constexpr (std::is_same_v<T, int>)
      v = std::stoi(*text, &used);
    else
      v = std::stof(*text, &used);
    return used == text->size();
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

std::vector<tornev::FmRecord> solved_records(const fs::path& file) {
  if (file.empty()) return {};
  const tornev::FmText text = tornev::read_fm_text(file.string());
  if (text.status != tornev::FmText::ok) return {};
  return tornev::read_fm(text.text).records;
}

float wave_resistance(const tornev::FmRecord& r, const DeckFacts& deck) {
  const float speed = r.attitude[0];
  // The static force is added as it stands, while the pressure is a coefficient on q sref: at
  // density 2, speed 5 and sref 10, -0.05 + 0.002 x 25 x 10 = 0.45.
  const float q = 0.5f * deck.density * speed * speed;
  return r.stat[0] + r.pressure[0] * q * deck.sref;
}

PassVerdict pass_verdict(const std::string& output, const std::string& name) {
  PassVerdict v;
  const std::string head = name + ": ";
  for (const std::string& line : lines_of(output)) {
    // The ": " in head keeps the lines of run10 from passing for those of run1. If several lines
    // match, the last one stands.
    if (line.compare(0, head.size(), head) != 0) continue;
    if (line.ends_with(tornev::kVerdictEnd)) v.verdict = line.substr(head.size());
    if (line.compare(name.size(), tornev::kYfsrms.size(), tornev::kYfsrms) == 0) {
      // yfsmax is set last, once all five values are read, so its presence tells callers that the
      // rms and the position hold too.
      float y = 0;
      if (parse(word_after(line, tornev::kYfsrms), v.yfsrms) && parse(word_after(line, tornev::kYfsmax), y) &&
          parse(word_after(line, tornev::kAtSide), v.side) && parse(word_after(line, tornev::kAtI), v.i) &&
          parse(word_after(line, tornev::kAtJ), v.j))
        v.yfsmax = y;
    }
  }
  return v;
}

std::optional<float> wetted_area_at_rest(const std::string& output) {
  const std::vector<std::string> lines = lines_of(output);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k] != tornev::kSailingWaterline) continue;
    // The heading must stand within three lines of the waterline's line, with a line after it for
    // the value; a value that is zero or no number ends the search with none.
    for (std::size_t n = k + 1; n + 1 < lines.size() && n < k + 4; ++n) {
      if (lines[n] != tornev::kWettedAreaHeading) continue;
      float area = 0;
      if (parse(word_after(lines[n + 1], ""), area) && area > 0) return area;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

Units units_of(const DeckFacts& deck) {
  // The tolerances take in rounded gravities such as 32.2 or 9.8.
  if (std::fabs(deck.grav - 32.174f) < 0.05f) return {"ft", "lb"};
  if (std::fabs(deck.grav - 9.81f) < 0.02f) return {"m", "N"};
  return {"length units", "force units"};
}

std::string figures(const tornev::FmRecord& r, const DeckFacts& deck, std::optional<float> area) {
  const Units u = units_of(deck);
  const float resistance = wave_resistance(r, deck);
  const float speed = r.attitude[0], sink = r.attitude[5], trim = r.attitude[6];
  std::string s = "wave resistance " + number("%.4E", resistance) + " " + u.force;
  // Without an area, or at zero speed, where the division would fail, Cw is left out.
  if (area && speed != 0.0f) {
    const float cw = resistance / (0.5f * deck.density * speed * speed * *area);
    s += ", Cw " + number("%.4E", cw) + " (on the wetted area at rest, " + number("%.4f", *area) + " " + u.length +
         "^2)";
  }
  // Sink is positive down; a positive trim puts the stern down.
  s += ", sink " + number("%.5f", std::fabs(sink)) + " " + u.length + (sink < 0 ? " up" : " down");
  // The sign goes into the words: -0.1 reads "0.1000 degrees bow down".
  s += ", trim " + number("%.4f", std::fabs(trim)) + " degrees" + (trim < 0 ? " bow down" : " stern down");
  return s;
}

std::string surface_change(const PassVerdict& v, bool rms_test) {
  if (!v.yfsmax) return "";
  return (rms_test ? "yfsrms " + number("%.4E", v.yfsrms) + ", " : std::string()) + "yfsmax " +
         number("%.4E", *v.yfsmax) + " at side " + std::to_string(v.side) + ", i " + std::to_string(v.i) +
         ", j " + std::to_string(v.j);
}

}  // namespace job
