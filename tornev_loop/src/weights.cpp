#include "weights.hpp"

#include <cmath>
#include <cstdio>

#include "deck_facts.hpp"
#include "results.hpp"
#include "tornev/deck_reading.hpp"

namespace job {

namespace {

// A value of a WEIGHTS record or card, as a part of a sum.
Taken given(float v) { return {v, ""}; }

// A sum of weights and their moments, with whether each part of it is
// known from the deck (a weight tornev finds by hydrostatics is not).
struct Sum {
  float w = 0, wx = 0, wy = 0, wz = 0;
  bool known_w = true, known_x = true, known_y = true, known_z = true;
  void add(const tornev::reading::Weight& v) { add(given(v.weight), given(v.x), given(v.y), given(v.z)); }
  void add(const Taken& weight, const Taken& x, const Taken& y, const Taken& z) {
    const float v = weight.value.value_or(0.0f);
    w += v;
    wx += v * x.value.value_or(0.0f);
    wy += v * y.value.value_or(0.0f);
    wz += v * z.value.value_or(0.0f);
    known_w = known_w && weight.value.has_value();
    known_x = known_x && weight.value && x.value;
    known_y = known_y && weight.value && y.value;
    known_z = known_z && weight.value && z.value;
  }
  Taken weight(const std::string& from) const { return {known_w ? std::optional(w) : std::nullopt, from}; }
  Taken mean(float moment, bool known, const std::string& from) const {
    return {known && w > 0.0f ? std::optional(moment / w) : std::nullopt, from};
  }
};

Taken record(float v, const std::string& key) { return {v, "from WEIGHTS record " + key}; }

// A waterline's weight and centre from its four options: 1 the sum, 2
// the total's record, 0 what tornev keeps otherwise (`kept`: the weight,
// then x, y, z).
WaterlineWeight weigh(const int (&options)[4], const Sum& sum, const std::string& summed,
                      const tornev::reading::Weight& total, const std::string& key, const Taken (&kept)[4]) {
  const auto pick = [&](int option, const Taken& of_sum, float of_total, const Taken& otherwise) {
    if (option == 1) return of_sum;
    if (option == 2) return record(of_total, key);
    return otherwise;
  };
  return {pick(options[0], sum.weight(summed), total.weight, kept[0]),
          pick(options[1], sum.mean(sum.wx, sum.known_x, summed), total.x, kept[1]),
          pick(options[2], sum.mean(sum.wy, sum.known_y, summed), total.y, kept[2]),
          pick(options[3], sum.mean(sum.wz, sum.known_z, summed), total.z, kept[3])};
}

std::string as_read(float v) {
  char s[32];
  std::snprintf(s, sizeof s, "%.6g", v);
  return s;
}

std::string taken_text(const Taken& t, const std::string& unit) {
  return t.value ? as_read(*t.value) + " " + unit + " " + t.from : t.from;
}

// A centre whose coordinates the deck gives from one source is named once:
// "x 5.1, y 0.2, z 0 ft from WEIGHTS record swlt".
std::string waterline_line(const std::string& head, const WaterlineWeight& w, const Units& u) {
  const bool one_source =
      w.x.value && w.y.value && w.z.value && w.x.from == w.y.from && w.y.from == w.z.from;
  const std::string centre =
      one_source ? "x " + as_read(*w.x.value) + ", y " + as_read(*w.y.value) + ", z " + as_read(*w.z.value) + " " +
                       u.length + " " + w.x.from
                 : "x " + taken_text(w.x, u.length) + ", y " + taken_text(w.y, u.length) + ", z " +
                       taken_text(w.z, u.length);
  return head + ": weight " + taken_text(w.weight, u.force) + "; centre " + centre;
}

}  // namespace

DeckWeights weights_of(const tornev::reading::Weights& w) {
  DeckWeights d;
  d.disp = w.disp;

  // The measurement waterline starts from card 5's centre; the design
  // waterline takes its y (its x and z it finds over its centre of
  // buoyancy) once the mwl's options have set it.
  Sum components;
  std::string names;
  const char* const component[] = {"hull", "keel", "bulb", "wing", "rudr", "frud"};
  for (std::size_t k = 0; k < std::size(component); ++k) {
    if (!w.present[k]) continue;
    components.add(w.components[k]);
    names += (names.empty() ? "" : ", ") + std::string(component[k]);
  }
  const Taken hydrostatics{std::nullopt, "by hydrostatics"};
  d.mwl = weigh(w.mwl, components, "from the sum of WEIGHTS records " + names, w.mwlt, "mwlt",
                {{std::nullopt, "the dwl's"}, hydrostatics, {w.ycg, "from GENERAL card 5"}, hydrostatics});
  const Taken displaced{std::nullopt, "what the networks displace at y = 0"};
  d.dwl = {displaced, hydrostatics, d.mwl.y, hydrostatics};

  Sum sailing;
  sailing.add(w.crew);
  sailing.add(d.mwl.weight, d.mwl.x, d.mwl.y, d.mwl.z);
  for (const tornev::reading::Weight* v : {&w.sail, &w.ball, &w.othr}) sailing.add(*v);
  const Taken mwl{std::nullopt, "the mwl's"};
  const Taken at_zero_trim{std::nullopt, "by hydrostatics at zero trim"};
  const Taken at_zero_heel{std::nullopt, "by hydrostatics at zero heel"};
  d.swl = weigh(w.swl, sailing, "from the mwl's with the crew and WEIGHTS records sail, ball, othr", w.swlt, "swlt",
                {mwl, at_zero_trim, mwl, at_zero_heel});
  return d;
}

std::vector<std::string> weight_lines(const DeckFacts& deck) {
  const DeckWeights& w = deck.weights;
  const Units u = units_of(deck);
  std::vector<std::string> lines = {waterline_line("waterline dwl", w.dwl, u),
                                    waterline_line("waterline mwl", w.mwl, u),
                                    waterline_line("waterline swl, which every case floats at", w.swl, u)};
  const std::optional<float> counts = w.swl.weight.value;
  if (w.disp != 0.0f && counts && std::fabs(w.disp - *counts) > 1e-5f * std::fabs(*counts))
    lines.push_back("warning: the weight is given twice: GENERAL card 6 disp " + as_read(w.disp) + " " + u.force +
                    ", and " + as_read(*counts) + " " + u.force + " " + w.swl.weight.from +
                    ", which counts: every case floats at it (card 6 disp is not used)");
  return lines;
}

}  // namespace job
