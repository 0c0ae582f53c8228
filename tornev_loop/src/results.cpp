/*
 * Turns the solver's force records and tornev's printed output into the figures and lines that the
 * job shows. loads_of() makes forces and moments of a record's coefficients, and the pass table,
 * the forces table and the convergence figures all build on it. Other functions pick the verdict,
 * the wake totals and the wetted area out of the printed text by fixed headings and labels. What
 * cannot be read travels as an empty optional, which the tables show as "-" or leave out. Nothing
 * is kept between calls.
 */
#include "results.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "shared/fm_layout.hpp"
#include "shared/verdicts.hpp"
#include "shared/wake_integration.hpp"

#include "files.hpp"

namespace job {

namespace verdicts = shared::verdicts;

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
  const std::size_t at = line.find(label);
  if (at == std::string::npos) return std::nullopt;
  const std::size_t first = line.find_first_not_of(' ', at + label.size());
  if (first == std::string::npos) return std::nullopt;
  // When no blank follows, find() gives npos, and npos less first is still longer than the rest,
  // so the word runs to the end of the line. An empty label matches at 0 and gives the line's
  // first word.
  return line.substr(first, line.find(' ', first) - first);
}

// The whole word has to be a number: "0.012," is refused for its comma. Text that is no number, or
// one out of range, makes the library throw, which becomes false. v may have been changed even
// when the result is false.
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

// No file name, a file that cannot be read and a file without records all give an empty list, so
// callers need to test only for that.
std::vector<shared::fm::FmRecord> solved_records(const fs::path& file) {
  if (file.empty()) return {};
  const shared::fm::FmText text = shared::fm::read_fm_text(file.string());
  if (text.status != shared::fm::FmText::ok) return {};
  return shared::fm::read_fm(text.text).records;
}

Loads loads_of(const shared::fm::FmRecord& r, const DeckFacts& deck) {
  const float speed = r.attitude[0];
  const float yaw = r.attitude[2] * 3.14159265f / 180.0f;
  const float c = std::cos(yaw), s = std::sin(yaw);
  Loads l;
  // With density 2, speed 3 and sref 4 this is 0.5 * 2 * 9 * 4 = 36; an xlboat of 10 then makes
  // 360 the factor for moments.
  l.q_sref = 0.5f * deck.density * speed * speed * deck.sref;
  const float qsl = l.q_sref * deck.xlboat;
  // Along the flow (cos, 0, sin) and across it (-sin, 0, cos).
  const auto along = [&](float fx, float fz) { return fx * c + fz * s; };
  // At yaw 0 the two give fx and fz as they are; at yaw 90 degrees along() gives fz and across()
  // gives -fx.
  const auto across = [&](float fx, float fz) { return fz * c - fx * s; };
  // The stat entries are forces already and are added as they stand, while the pressure and
  // viscous entries are coefficients and need q_sref first.
  l.pressure = along(r.stat[0] + r.pressure[0] * l.q_sref, r.stat[2] + r.pressure[2] * l.q_sref);
  l.viscous = along(r.viscous[0], r.viscous[2]) * l.q_sref;
  l.side = across(r.stat[0] + (r.pressure[0] + r.viscous[0]) * l.q_sref,
                  r.stat[2] + (r.pressure[2] + r.viscous[2]) * l.q_sref);
  // The hydrostatic part of this moment is left out here and kept apart as the righting moment;
  // the yawing moment below holds both parts in one.
  l.heeling = (r.pressure[3] + r.viscous[3]) * qsl;
  l.righting = r.stat[3];
  l.yawing = r.stat[4] + (r.pressure[4] + r.viscous[4]) * qsl;
  if (shared::fm::component_lines(r.ifm))
    for (int k = 0; k < 6; ++k) l.viscous_of[k] = along(r.comp[k][0], r.comp[k][2]) * l.q_sref;
  return l;
}

float wave_resistance(const shared::fm::FmRecord& r, const DeckFacts& deck) { return loads_of(r, deck).pressure; }

std::optional<std::array<float, 3>> trefftz_totals(const std::string& printed_output) {
  const std::vector<std::string> lines = lines_of(printed_output);
  // The three totals stand on the third line below the heading, hence the bound of k + 3. The
  // first heading decides: if its numbers are missing or not finite the result is none, and no
  // later heading is tried.
  for (std::size_t k = 0; k + 3 < lines.size(); ++k) {
    if (lines[k] != shared::kWakeTotalsHeading) continue;
    std::istringstream in(lines[k + 3]);
    std::array<float, 3> v{};
    if (in >> v[0] >> v[1] >> v[2] && std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2])) return v;
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::array<float, 3>> sound_trefftz_totals(const std::string& printed_output) {
  const std::optional<std::array<float, 3>> v = trefftz_totals(printed_output);
  // Totals whose first figure, the induced drag, is negative are dropped, and so are those of an
  // output that reports crossing wake images anywhere.
  if (!v || (*v)[0] < 0.0f || printed_output.find(shared::kWakeImagesCross) != std::string::npos) return std::nullopt;
  return v;
}

PassVerdict pass_verdict(const std::string& output, const std::string& name) {
  PassVerdict v;
  const std::string head = name + ": ";
  for (const std::string& line : lines_of(output)) {
    // An output can hold lines of several cases, so only those that begin with this case's name
    // and ": " count. When several of them carry a verdict, the last one stands.
    if (line.compare(0, head.size(), head) != 0) continue;
    if (line.ends_with(verdicts::kVerdictEnd)) v.verdict = line.substr(head.size());
    // The comparison starts right after the name, so the ": " is part of what kYfsrms has to
    // match.
    if (line.compare(name.size(), verdicts::kYfsrms.size(), verdicts::kYfsrms) == 0) {
      // The largest change waits in y until all five figures of the line have parsed, so a line
      // broken at its side, i or j does not set v.yfsmax.
      float y = 0;
      if (parse(word_after(line, verdicts::kYfsrms), v.yfsrms) && parse(word_after(line, verdicts::kYfsmax), y) &&
          parse(word_after(line, verdicts::kAtSide), v.side) && parse(word_after(line, verdicts::kAtI), v.i) &&
          parse(word_after(line, verdicts::kAtJ), v.j))
        v.yfsmax = y;
    }
  }
  return v;
}

std::optional<float> wetted_area_at_rest(const std::string& output) {
  const std::vector<std::string> lines = lines_of(output);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k] != verdicts::kSailingWaterline) continue;
    for (std::size_t n = k + 1; n + 1 < lines.size() && n < k + 4; ++n) {
      if (lines[n] != verdicts::kWettedAreaHeading) continue;
      float area = 0;
      if (parse(word_after(lines[n + 1], ""), area) && area > 0) return area;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

Units units_of(const DeckFacts& deck) {
  // The deck names no units, so its gravity tells them: 9.80665 is within 0.02 of 9.81 and gives
  // metres and newtons. Any other value gets neutral words, and case_conditions() then leaves out
  // the knots.
  if (std::fabs(deck.grav - 32.174f) < 0.05f) return {"ft", "lb"};
  if (std::fabs(deck.grav - 9.81f) < 0.02f) return {"m", "N"};
  return {"length units", "force units"};
}

namespace {

// A value as read, with the digits it holds and no more: 20, 0.0002, 11.041.
std::string as_read(float v) { return number("%.6g", v); }

// The text right-aligned in `width` columns.
std::string right(const std::string& text, std::size_t width) {
  // Text wider than its column is kept whole and pushes the rest of the row along, since a cut
  // figure would mislead.
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// A cell of the pass table: the value in the format, or "-".
std::string cell(const std::optional<float>& v, const char* format, std::size_t width) {
  return right(v ? number(format, *v) : "-", width);
}

// The pass table's columns: pass, case, resistance, side force, sink, trim,
// the surface's largest change; then the verdict, left-aligned.
constexpr std::size_t kPassWidth = 4, kForceWidth = 11, kSinkWidth = 9, kTrimWidth = 10, kChangeWidth = 10;

std::size_t name_width(const DeckFacts& deck) {
  // Four is the width of the heading "case", which must fit even when every name is shorter.
  std::size_t w = 4;
  for (const DeckCase& c : deck.cases) w = std::max(w, c.name.size());
  return w;
}

std::string padded(std::string s, std::size_t width) {
  // The larger of the two sizes is used because resize() would otherwise cut a long name.
  s.resize(std::max(s.size(), width), ' ');
  return s;
}

std::string trimmed(std::string s) {
  // For a text of blanks alone find_last_not_of() gives npos, and npos + 1 wraps to 0, so
  // everything is erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

}  // namespace

std::string case_conditions(const Attitude& a, const DeckFacts& deck) {
  const Units u = units_of(deck);
  std::string speed = "speed " + as_read(a.speed) + " " + u.length + "/s";
  std::vector<std::string> also;
  // A speed of 10 ft/s is 10 / 1.6878099, shown as 5.92 knots; 5 m/s is 5 * 1.9438445, shown as
  // 9.72.
  if (u.length == "ft") also.push_back(number("%.2f", a.speed / 1.6878099f) + " knots");
  if (u.length == "m") also.push_back(number("%.2f", a.speed * 1.9438445f) + " knots");
  // The test keeps a zero or negative product out of the root and the division. Speed 5 with
  // gravity 9.81 and xlboat 10 gives 5 / 9.905, shown as 0.505.
  if (deck.grav > 0 && deck.xlboat > 0)
    also.push_back("Froude number " + number("%.3f", a.speed / std::sqrt(deck.grav * deck.xlboat)));
  // At most two entries are there, one for knots and one for the Froude number, so two places are
  // enough.
  if (!also.empty()) speed += " (" + also[0] + (also.size() > 1 ? ", " + also[1] : std::string()) + ")";
  return speed + ", heel " + as_read(a.heel) + ", yaw " + as_read(a.yaw) + ", keel " + as_read(a.dkeel) + ", rudder " +
         as_read(a.drudr) + " degrees";
}

std::string sink_and_trim(const shared::fm::FmRecord& r, const DeckFacts& deck) {
  const Units u = units_of(deck);
  const float sink = r.attitude[5], trim = r.attitude[6];
  // Signed as in the pass table: the sink positive down, the trim
  // positive bow up.
  return "sink (down) " + number("%.5f", sink) + " " + u.length + ", trim (bow up) " + number("%.4f", trim) +
         " degrees";
}

std::vector<std::string> pass_table_heading(const DeckFacts& deck) {
  const Units u = units_of(deck);
  const std::size_t w = name_width(deck);
  const auto line = [&](const char* pass, const char* name, const std::string& force, const std::string& side,
                        const std::string& sink, const std::string& trim, const std::string& change,
                        const char* verdict) {
    // The widths and the gaps between them must stay the same as in pass_table_row(), or the
    // headings no longer stand over their figures.
    return trimmed(right(pass, kPassWidth) + "  " + padded(name, w) + " " + right(force, kForceWidth) + " " +
                   right(side, kForceWidth) + " " + right(sink, kSinkWidth) + " " + right(trim, kTrimWidth) + " " +
                   right(change, kChangeWidth) + "  " + verdict);
  };
  return {line("pass", "case", "resistance", "side force", "sink", "trim", "yfsmax", "verdict"),
          line("", "", u.force, u.force, u.length + " down", "deg bow up", u.length, ""),
          "(the figures of the pass's solver run: resistance along the onset flow, side force across it)"};
}

std::string pass_table_row(const PassRow& row, const DeckFacts& deck) {
  return trimmed(right(std::to_string(row.pass), kPassWidth) + "  " + padded(row.name, name_width(deck)) + " " +
                 cell(row.resistance, "%.4E", kForceWidth) + " " + cell(row.side, "%.4E", kForceWidth) + " " +
                 cell(row.sink, "%.5f", kSinkWidth) + " " + cell(row.trim, "%.4f", kTrimWidth) + " " +
                 cell(row.yfsmax, "%.3E", kChangeWidth) + "  " + row.verdict);
}

PassRow pass_row(int k, const std::string& name, const std::optional<shared::fm::FmRecord>& solved, const PassVerdict& v,
                 const DeckFacts& deck) {
  PassRow row;
  row.pass = k;
  row.name = name;
  row.yfsmax = v.yfsmax;
  row.verdict = short_verdict(v.verdict);
  // Without a solver record the forces, sink and trim stay empty and print as "-", while the
  // largest change and the verdict, which come from tornev's output, are still shown.
  if (solved) {
    const Loads l = loads_of(*solved, deck);
    row.resistance = l.pressure + l.viscous;
    // The side force is filled in only for a deck with two sides; otherwise its column shows "-".
    if (deck.nsides == 2) row.side = l.side;
    row.sink = solved->attitude[5];
    row.trim = solved->attitude[6];
  }
  return row;
}

std::string short_verdict(const std::string& verdict) {
  if (verdict.empty()) return "";
  if (verdict.ends_with(verdicts::kConvergedNoDataSet)) return "converged";
  if (verdict.ends_with(verdicts::kConvergedDataSet)) return "converged, data set forced";
  const bool surface = verdict.find(verdicts::kSurfaceUnconverged) != std::string::npos;
  const bool sink_trim = verdict.find(verdicts::kSinkTrimUnconverged) != std::string::npos;
  if (surface && sink_trim) return "unconverged";
  if (surface) return "surface unconverged";
  if (sink_trim) return "sink, trim unconverged";
  // A verdict in none of the known wordings is shown in full rather than dropped.
  return verdict;
}

std::vector<std::string> forces_table(const shared::fm::FmRecord& r, const DeckFacts& deck,
                                      const std::optional<std::array<float, 3>>& trefftz, std::optional<float> area,
                                      bool lifting) {
  const Units u = units_of(deck);
  const Loads l = loads_of(r, deck);
  const float speed = r.attitude[0];
  // Zero marks that there are no coefficients: it picks the heading below, and row() then leaves
  // out its last column. The test on speed comes first in effect, as a speed of 0 gives zero even
  // with a known area.
  const float qs = area && speed != 0.0f ? 0.5f * deck.density * speed * speed * *area : 0.0f;
  const float qsl = qs * deck.xlboat;
  const std::string moment = u.force + " " + u.length;
  std::vector<std::string> t;
  t.push_back(deck.nsides == 2 ? "resistance along the onset flow, side force across it, moments about the centre of gravity;"
                               : "resistance along the onset flow;");
  if (qs != 0.0f) {
    t.push_back("coefficients on q S: q = rho U^2 / 2, S = " + number("%.3f", *area) + " " + u.length +
                "^2 the wetted area of hull and appendages");
    t.push_back("at rest (sailing waterline)" +
                (deck.nsides == 2 ? "; moments on q S xlboat, xlboat = " + number("%.3f", deck.xlboat) + " " + u.length + ":"
                                  : std::string(":")));
  } else if (speed == 0.0f) {
    t.push_back("no coefficients: at speed 0 there is no dynamic pressure to divide by:");
  } else {
    t.push_back("no coefficients: tornev's output of the pass gives no wetted area at rest:");
  }
  // `on` is what the value is divided by for its coefficient: q S for a force, q S xlboat for a
  // moment.
  const auto row = [&](const std::string& what, float v, float on, const std::string& unit) {
    std::string line(2, ' ');
    line += padded(what, 40);
    line += number("%11.4E", v);
    line += ' ';
    line += padded(unit, 6);
    if (on != 0.0f) {
      line += ' ';
      line += number("%11.4E", v / on);
    }
    t.push_back(trimmed(line));
  };
  row(trefftz || lifting ? "pressure resistance (wave and induced)" : "wave resistance (of the pressure)", l.pressure, qs,
      u.force);
  // The wake totals are coefficients on sref, so they become forces by q_sref before row() divides
  // by the wetted area: 0.002 with sref 100 and an area of 200 is shown as 0.001.
  if (trefftz) row("  induced drag (Trefftz plane)", (*trefftz)[0] * l.q_sref, qs, u.force);
  if (deck.ivisc != 0) {
    row("viscous resistance", l.viscous, qs, u.force);
    static const char* const names[6] = {"hull", "keel", "bulb", "wing", "rudder", "forward rudder"};
    // The names follow the order of the record's components, so the two must change together. A
    // component whose share is exactly zero gets no line.
    if (shared::fm::component_lines(r.ifm))
      for (int k = 0; k < 6; ++k)
        if (l.viscous_of[k] != 0.0f) row(std::string("  ") + names[k], l.viscous_of[k], qs, u.force);
    row("total resistance", l.pressure + l.viscous, qs, u.force);
  }
  if (deck.nsides == 2) {
    row("side force", l.side, qs, u.force);
    if (trefftz) row("  side force (Trefftz plane)", (*trefftz)[2] * l.q_sref, qs, u.force);
    row("heeling moment (dynamic and viscous)", l.heeling, qsl, moment);
    row("righting moment (hydrostatic)", l.righting, qsl, moment);
    row("yawing moment", l.yawing, qsl, moment);
  }
  return t;
}

std::string surface_change(const PassVerdict& v, bool rms_test) {
  if (!v.yfsmax) return "";
  return (rms_test ? "yfsrms " + number("%.4E", v.yfsrms) + ", " : std::string()) + "yfsmax " +
         number("%.4E", *v.yfsmax) + " at side " + std::to_string(v.side) + ", i " + std::to_string(v.i) +
         ", j " + std::to_string(v.j);
}

bool FiguresChange::holds() const {
  // Too few runs count as holding, so that these figures do not stand in the way of tornev's own
  // tests. Otherwise all three changes must lie strictly below their bounds.
  return runs < kFiguresRuns || (resistance < kFiguresShare && sink < sink_bound && trim < kFiguresTrim);
}

FiguresChange figures_change(const std::vector<shared::fm::FmRecord>& records, const DeckFacts& deck) {
  FiguresChange f;
  f.sink_bound = kFiguresSink * deck.xlboat;
  const std::size_t n = std::min<std::size_t>(records.size(), kFiguresRuns);
  f.runs = static_cast<int>(n);
  // One run has nothing to be compared with, so the changes keep their initial values; runs is
  // already set, and holds() goes by it.
  if (n < 2) return f;
  // The spread is the largest less the smallest value over the last n records, not last less
  // first: 10, 12, 11 gives 2, so a swing that comes back still counts.
  const auto spread = [&](auto value) {
    float lo = value(records[records.size() - n]), hi = lo;
    for (std::size_t k = records.size() - n + 1; k < records.size(); ++k)
      lo = std::min(lo, value(records[k])), hi = std::max(hi, value(records[k]));
    return hi - lo;
  };
  // Relative to the last value: a change of 2 on a last value of 11 is 0.18. When the last value
  // is zero the plain change is used, to avoid dividing by it.
  const auto share = [](float change, float last) { return last != 0.0f ? change / std::fabs(last) : change; };
  const shared::fm::FmRecord& last = records.back();
  f.resistance = share(spread([&](const shared::fm::FmRecord& r) { return wave_resistance(r, deck); }),
                       wave_resistance(last, deck));
  f.sink = spread([](const shared::fm::FmRecord& r) { return r.attitude[5]; });
  f.trim = spread([](const shared::fm::FmRecord& r) { return r.attitude[6]; });
  return f;
}

std::string figures_change_text(const FiguresChange& f, const DeckFacts& deck) {
  if (f.runs < kFiguresRuns)
    return "its figures come from " + std::to_string(f.runs) + " solver run" + (f.runs == 1 ? "" : "s") +
           ", too few for the job to tell whether they hold: tornev's tests alone decide";
  const std::string length = units_of(deck).length;
  // The shares are kept as fractions and multiplied by 100 only for this text, so 0.005 reads as
  // 0.50 %.
  return "over its last " + std::to_string(f.runs) + " solver runs the resistance changed by " +
         number("%.2f", 100.0f * f.resistance) + " %, the sink by " + number("%.5f", f.sink) + " " + length +
         " and the trim by " + number("%.4f", f.trim) + " degrees (the job takes a case as converged when they " +
         "stay within " + number("%.1f", 100.0f * kFiguresShare) + " %, " + number("%.5f", f.sink_bound) + " " +
         length + " (" + number("%.2f", 100.0f * kFiguresSink) + " % of xlboat) and " + number("%.3f", kFiguresTrim) +
         " degrees over " + std::to_string(kFiguresRuns) + " runs)";
}

}  // namespace job
