// The echoes of the WEIGHTS and STRIPPING sections: every weight option
// with what it means (an invalid one stops the run), the component
// weights, and the friction data of the components present.
#include <string>

#include "phases.hpp"
#include "shared/messages.hpp"

namespace tornev {

namespace {

// One row per option: the member pointer lets option_line read any option of IWght, so a new
// option needs a table row and not a new branch.
struct OptionText {
  const char* name;
  std::int32_t IWght::*value;
  const char* meaning[3];  // for the values 0, 1, 2; nullptr: not valid
  const char* invalid;     // after the value
  bool swl;                // value 1 adds the swl components
};

// The order is the order of the echo. The four mwl options come first and the four swl options
// after them; echo_weights relies on this split and on the length of eight.
constexpr OptionText kOptions[] = {
    {"imwldsp", &IWght::imwldsp,
     {"imwldsp=0 : mwl displacement equals dwl displacement",
      "imwldsp=1 : mwl displacement by inputs for model components",
      "imwldsp=2 : mwl displacement by input for total model"},
     " : invalid imwldsp value (0<imwldsp<2)", false},
    {"imwlxcg", &IWght::imwlxcg,
     {"imwlxcg=0 : mwl xcg by hydrostatics", "imwlxcg=1 : mwl xcg by inputs for model components",
      "imwlxcg=2 : mwl xcg by input for total model"},
     " : invalid imwlxcg value (0<imwlxcg<2)", false},
    {"imwlycg", &IWght::imwlycg,
     {nullptr, "imwlycg=1 : mwl ycg by inputs for model components", "imwlycg=2 : mwl ycg by input for total model"},
     " : invalid imwlycg value (1<imwlycg<2)", false},
    {"imwlzcg", &IWght::imwlzcg,
     {"imwlzcg=0 : mwl zcg by hydrostatics", "imwlzcg=1 : mwl zcg by inputs for model components",
      "imwlzcg=2 : mwl zcg by input for total model"},
     " : invalid imwlzcg value (0<imwlzcg<2)", false},
    {"iswldsp", &IWght::iswldsp,
     {nullptr, "iswldsp=1 : swl displacement equals mwl displacement",
      "iswldsp=2 : swl displacement by input for total model"},
     " : invalid iswldsp swl displacement value (1<iswldsp<2)", true},
    {"iswlxcg", &IWght::iswlxcg,
     {"iswlxcg=0 : swl xcg by hydrostatics (zero trim)", "iswlxcg=1 : swl xcg equals mwl xcg",
      "iswlxcg=2 : swl xcg by input for total model"},
     " : invalid iswlxcg value (0<iswlxcg<2)", true},
    {"iswlycg", &IWght::iswlycg,
     {nullptr, "iswlycg=1 : swl ycg equals mwl ycg", "iswlycg=2 : swl ycg by input for total model"},
     " : invalid iswlycg value (1<iswlycg<2)", true},
    {"iswlzcg", &IWght::iswlzcg,
     {"iswlzcg=0 : swl zcg by hydrostatics (zero heel)", "iswlzcg=1 : swl zcg equals mwl zcg",
      "iswlzcg=2 : swl zcg by input for total model"},
     " : invalid iswlzcg value (0<iswlzcg<2)", true},
};

void option_line(State& t, const OptionText& o) {
  const std::int32_t v = t.iwght.*o.value;
  // The range is tested before the value is used as an index, so -1 or 3 never reaches the array.
  // A value within 0 to 2 can still be invalid: imwlycg=0 finds a nullptr in the table.
  const char* meaning = v >= 0 && v <= 2 ? o.meaning[v] : nullptr;
  // Both kinds of invalid value end here; imwlycg=0 gives "imwlycg=    0 : invalid imwlycg value
  // (1<imwlycg<2)".
  if (meaning == nullptr) shared::stop_with(t.out, "(a,i5,a)", std::string(o.name) + "=", v, o.invalid);
  // Only value 1 of an swl option gets the suffix; iswlxcg=1 reads "iswlxcg=1 : swl xcg equals mwl
  // xcg plus swl components".
  if (o.swl && v == 1)
    t.out.write("(2a)", meaning, " plus swl components");
  else
    t.out.line(meaning);
}

// The foils and bodies in the order of the echo's tables, after the hull.
constexpr const Appendage* kEchoOrder[] = {&kKeelFoil, &kBulbBody, &kWingBody, &kRudrFoil, &kFrudFoil};

void weight_row(State& t, std::string_view key, const Weight& w) {
  t.out.write("(a4,6x,4e16.8)", key, w.wght, w.xwght, w.ywght, w.zwght);
}

}  // namespace

// Besides printing, this changes the state: the weights of absent components are set to zero in
// t.rwght, so whatever reads them afterwards finds zeros and not leftover input.
void echo_weights(State& t) {
  t.out.line("WEIGHTS section info");
  t.out.line();
  for (int k = 0; k < 8; ++k) {
    // The blank line parts the mwl options from the swl ones.
    if (k == 4) t.out.line();
    option_line(t, kOptions[k]);
  }
  auto& r = t.rwght;
  const auto& l = t.logics;
  t.out.line();
  t.out.line("comp                  wght           xwght           ywght           zwght");
  // The weight is taken by non-const reference because an absent component prints no row and is
  // cleared in place.
  const auto row = [&](std::string_view key, bool present, Weight& w) {
    if (present)
      weight_row(t, key, w);
    else
      w = {};
  };
  row("hull", l.lhull, r.hull);
  for (const Appendage* a : kEchoOrder) row(a->word, l.*a->present, r.*a->weight);
  weight_row(t, "mwlt", r.mwlt);
  // The crew's values are separate fields, gathered here in the order wght, xwght, ywght, zwght.
  weight_row(t, "crew", {r.wcrew, r.xcrew, r.ycrew, r.zcrew});
  // The 16x skips the wght column, so the moment stands under xwght: 6+4+16 characters precede it,
  // as 4+6+16 do in weight_row.
  t.out.write("(a6,4x,16x,e16.8)", "crewmn", r.crewmn);
  t.out.write("(a6,4x,16x,e16.8)", "crewmx", r.crewmx);
  weight_row(t, "sail", r.sail);
  weight_row(t, "ball", r.ball);
  weight_row(t, "othr", r.othr);
  weight_row(t, "swlt", r.swlt);
  t.out.line();
}

void echo_stripping(State& t) {
  const auto& c = t.iconst;
  const auto& s = t.rconst.strip;
  const auto& l = t.logics;
  t.out.line("STRIPPING section info");
  t.out.line();
  t.out.line("   ivisc");
  t.out.write("(i8)", c.ivisc);
  t.out.line();
  t.out.line("comp           jcf     jff              cf              ff            tonc");
  // The k selects the component's entry in cf, ff and tonc: 1 for the hull, the appendage's own
  // strip number otherwise.
  const auto row = [&](std::string_view key, std::int32_t jcf, std::int32_t jff, int k) {
    t.out.write("(a4,6x,2i8,3e16.8)", key, jcf, jff, s.cf(k), s.ff(k), s.tonc(k));
  };
  if (l.lhull) row("hull", c.jcfhl, c.jffhl, 1);
  for (const Appendage* a : kEchoOrder)
    if (l.*a->present) row(a->word, c.*a->jcf, c.*a->jff, a->strip);
}

}  // namespace tornev
