// The WEIGHTS and STRIPPING sections: record lines of a four-letter key and
// a free-format list of values, ended by "none" or by a keyword line.
#include <string>
#include <vector>

#include "floating/deck/deck.hpp"
#include "shared/lenchr.hpp"
#include "shared/messages.hpp"
#include "floating/viscous/viscous.hpp"

namespace tornev::deck {

namespace {

// Reads record lines until the end line or a keyword line; `record` fills
// the values of a line whose key it knows and returns false for a key it
// does not know.
template <class Record>
Section records(State& t, std::string_view section, Record record) {
  for (;;) {
    const std::string_view line = columns(t.in.next_record(), 80);
    const int n = shared::lenchr(line);
    // The values from column 5 on, read where they stand on the line.
    if (n > 4 && record(line.substr(0, 4), "    " + std::string(line.substr(4)))) continue;
    if (line.substr(0, 4) == "none") return Section::none;
    if (const Section s = keyword(line); s != Section::none) return s;
    if (meant_as_keyword(line)) no_keyword(t, line);
    t.out.line(" error ... attempting to complete " + std::string(section) + " section input data");
    t.out.line(" last record string read in was ...");
    shared::stop_with_line(t.out, line.substr(0, static_cast<std::size_t>(n)));
  }
}

struct WeightKey {
  std::string_view key;
  Weight RWght::*record;
};
constexpr WeightKey kWeightKeys[] = {
    {"hull", &RWght::hull}, {"keel", &RWght::keel}, {"bulb", &RWght::bulb}, {"wing", &RWght::wing},
    {"rudr", &RWght::rudr}, {"frud", &RWght::frud}, {"mwlt", &RWght::mwlt}, {"sail", &RWght::sail},
    {"ball", &RWght::ball}, {"othr", &RWght::othr}, {"swlt", &RWght::swlt},
};

// A STRIPPING key: its two law slots and its place in the cf, ff, tonc
// arrays.
struct StripKey {
  std::string_view key;
  std::int32_t IConst::*jcf;
  std::int32_t IConst::*jff;
  int k;
};
constexpr StripKey kStripKeys[] = {
    {"hull", &IConst::jcfhl, &IConst::jffhl, 1},     {"keel", &IConst::jcfkl, &IConst::jffkl, 2},
    {"bulb", &IConst::jcfbl, &IConst::jffbl, 3},     {"base", &IConst::jcfbase, &IConst::jffbase, 4},
    {"rudr", &IConst::jcfrd, &IConst::jffrd, 5},     {"frud", &IConst::jcffr, &IConst::jfffr, 6},
    {"wing", &IConst::jcfwg, &IConst::jffwg, 7},
};

// A law number beyond the laws there are stops the run.
void law_in_range(State& t, std::string_view key, std::string_view what, std::int32_t law, int largest) {
  if (law >= 0 && law <= largest) return;
  shared::stop_with(t.out, "(5a,i5,a,i2)", " error ... STRIPPING ", key, " ", what, "=", law, " is not 0 to ",
                    largest);
}

}  // namespace

Section weights(State& t) {
  auto& w = t.iwght;
  t.in.skip(1);
  LineRead(t, columns(t.in.next_record(), 80))
      .list(w.imwldsp, w.imwlxcg, w.imwlycg, w.imwlzcg, w.iswldsp, w.iswlxcg, w.iswlycg, w.iswlzcg, w.icrew);
  t.in.skip(1);
  return records(t, "WEIGHTS", [&](std::string_view key, std::string_view values) {
    auto& r = t.rwght;
    if (key == "crew") {
      LineRead(t, values).list(r.wcrew, r.xcrew, r.ycrew, r.zcrew, r.crewmn, r.crewmx);
      require_finite(t, std::initializer_list<float>{r.wcrew, r.xcrew, r.ycrew, r.zcrew, r.crewmn, r.crewmx},
                     "WEIGHTS crew");
      return true;
    }
    for (const WeightKey& k : kWeightKeys) {
      if (key != k.key) continue;
      Weight& v = r.*k.record;
      LineRead(t, values).list(v.wght, v.xwght, v.ywght, v.zwght);
      require_finite(t, std::initializer_list<float>{v.wght, v.xwght, v.ywght, v.zwght},
                     "WEIGHTS " + std::string(key));
      return true;
    }
    return false;
  });
}

Section stripping(State& t) {
  t.in.skip(1);
  return records(t, "STRIPPING", [&](std::string_view key, std::string_view values) {
    for (const StripKey& k : kStripKeys) {
      if (key != k.key) continue;
      auto& s = t.rconst.strip;
      LineRead(t, values).list(t.iconst.*k.jcf, t.iconst.*k.jff, s.cf(k.k), s.ff(k.k), s.tonc(k.k));
      require_finite(t, std::initializer_list<float>{s.cf(k.k), s.ff(k.k), s.tonc(k.k)},
                     "STRIPPING " + std::string(key) + " real");
      // The bulb base's laws are never used.
      if (key != "base") {
        law_in_range(t, key, "friction law jcf", t.iconst.*k.jcf, viscous::kFrictionLaws);
        law_in_range(t, key, "form-factor law jff", t.iconst.*k.jff, viscous::kFormFactorLaws);
      }
      return true;
    }
    return false;
  });
}

}  // namespace tornev::deck
