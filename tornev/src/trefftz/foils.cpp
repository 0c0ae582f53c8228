// The foils of the Trefftz-plane steps by their names, their arrays as
// views, and the station tables.
#include "trefftz/trefftz.hpp"

namespace tornev::trefftz {

namespace p = ptr;

// The heading's widths follow the row format of print_stations: five characters for j, then four
// right-aligned titles of ten. The first member is the slot from which station_arrays counts.
const StationSetNames kFrudSet{p::mrfrle, "frud", "    j  rifrleup    rifrle  rifrteup    rifrte"};
const StationSetNames kKeelSet{p::mrklle, "keel", "    j  riklleup    riklle  riklteup    riklte"};
const StationSetNames kNoblSet{p::mrnble, "nobl", "    j  rinbleup    rinble  rinbteup    rinbte"};
const StationSetNames kRudrSet{p::mrrdle, "rudr", "    j  rirdleup    rirdle  rirdteup    rirdte"};

// Sizes and flags are held as pointers to members, so this constant table stores no counts; each
// function below reads the current ones from the State it is given.
const TrefftzFoil kFrudFoil{"frud",        &Logics::lfrud,  &ISizes::iifr,   &ISizes::jifr,    &ISizes::iofr,
                            &ISizes::jofr, &ISizes::jofrin, &LayoutRecord::jofr, &RCants::frud, p::mxcfrw,
                            p::mycfrw,     p::mzcfrw,       p::mxfrw,        p::myfrw,         p::mzfrw,
                            p::mufr,       p::mvfr};
const TrefftzFoil kKeelFoil{"keel",        &Logics::lkeel,  &ISizes::iikl,   &ISizes::jikl,    &ISizes::iokl,
                            &ISizes::jokl, &ISizes::joklin, &LayoutRecord::jokl, &RCants::keel, p::mxcklw,
                            p::mycklw,     p::mzcklw,       p::mxklw,        p::myklw,         p::mzklw,
                            p::mukl,       p::mvkl};
const TrefftzFoil kRudrFoil{"rudr",        &Logics::lrudr,  &ISizes::iird,   &ISizes::jird,    &ISizes::iord,
                            &ISizes::jord, &ISizes::jordin, &LayoutRecord::jord, &RCants::rudr, p::mxcrdw,
                            p::mycrdw,     p::mzcrdw,       p::mxrdw,        p::myrdw,         p::mzrdw,
                            p::murd,       p::mvrd};

shared::ConstGrid FoilArrays::database(int f) const {
  // The view starts at element (1, 1, f) of the two-face block, so f is 1 or 2 and no points are
  // copied.
  auto face = [&](const View3<const float>& a) { return shared::View2<const float>(a.at(1, 1, f), n, ji); };
  return {face(dbx), face(dby), face(dbz), n, ji};
}

FoilArrays foil_arrays(State& t, const TrefftzFoil& f) {
  const ISizes& s = t.isizes;
  FoilArrays a;
  // Half the wrapped section count, rounded up: 81 points give 41 per face.
  a.n = (s.*f.ii + 1) / 2;
  a.ji = s.*f.ji;
  a.io = s.*f.io;
  // The column count comes from the layout record because it sets the distance from face 1 to face
  // 2 in u and v.
  a.jdeck = t.layout.*f.laid_out;
  // Starting at side 1 with a last extent of 2 reaches both faces, which holds only while side 2
  // follows side 1 directly.
  auto db = [&](Pointer q) { return View3<const float>(t.reals(q.side(1), a.n, a.ji, 2)); };
  a.dbx = db(f.xdb), a.dby = db(f.ydb), a.dbz = db(f.zdb);
  a.u = t.reals(f.u.side(1), a.io, a.jdeck, 2);
  a.v = t.reals(f.v.side(1), a.io, a.jdeck, 2);
  return a;
}

shared::Grid face_grid(State& t, const TrefftzFoil& f, int face, int jo) {
  const int io = t.isizes.*f.io;
  return {t.reals(f.x.side(face), io, jo), t.reals(f.y.side(face), io, jo), t.reals(f.z.side(face), io, jo), io, jo};
}

shared::UV face_params(State& t, const TrefftzFoil& f, int face, int jo) {
  const int io = t.isizes.*f.io;
  return {t.reals(f.u.side(face), io, jo), t.reals(f.v.side(face), io, jo)};
}

StationArrays station_arrays(State& t, const StationSetNames& s, const TrefftzFoil& f) {
  const int n = t.layout.*f.laid_out;
  // Six consecutive slots, so a first slot of 40 would give 40 to 45; their order must match the
  // members of StationArrays.
  auto a = [&](int k) { return t.reals(Slot{s.first.first + k}, n); };
  return {a(0), a(1), a(2), a(3), a(4), a(5)};
}

void print_stations(State& t, std::string_view title, std::string_view heading, ConstStations leup,
                    ConstStations le, ConstStations teup, ConstStations te, int n) {
  t.out.line(title);
  t.out.line(heading);
  // With n zero only the title and heading are printed.
  for (int j = 1; j <= n; ++j) t.out.write("(i5,4f10.5)", j, leup(j), le(j), teup(j), te(j));
}

}  // namespace tornev::trefftz
