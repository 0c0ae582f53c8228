// The foils' arrays of the Trefftz-plane steps as views, and the station
// tables.
#include "appendages/trefftz/trefftz.hpp"

#include "work/grids.hpp"

namespace tornev::trefftz {

// The columns stand in the order in which print_stations writes its values: a code "x" gives
// rixleup, rixle, rixteup, rixte.
std::string StationSetNames::heading() const {
  const std::string c(code);
  return "    j  ri" + c + "leup    ri" + c + "le  ri" + c + "teup    ri" + c + "te";
}

shared::ConstGrid WakeAxesFoil::database(int f) const {
  return {dbx.slab(f), dby.slab(f), dbz.slab(f), n, ji};
}

WakeAxesFoil wake_axes_foil(State& t, const Appendage& f) {
  const ISizes& s = t.isizes;
  WakeAxesFoil a;
  // Integer division: 65 points around the section give n = 33.
  a.n = (s.*f.ii + 1) / 2;
  a.ji = s.*f.ji;
  a.io = s.*f.io;
  a.jdeck = t.layout.*f.span;
  // One view starts at side 1 and spans both sides through its last index, so side 2 must follow
  // side 1 directly in storage.
  auto db = [&](Pointer q) { return View3<const float>(t.reals(q.side(1), a.n, a.ji, 2)); };
  const Triple& w = f.faces.wake;
  a.dbx = db(w.x), a.dby = db(w.y), a.dbz = db(w.z);
  a.u = t.reals(f.grid.u.side(1), a.io, a.jdeck, 2);
  a.v = t.reals(f.grid.v.side(1), a.io, a.jdeck, 2);
  return a;
}

shared::Grid face_grid(State& t, const Appendage& f, int face, int jo) {
  const int io = t.isizes.*f.io;
  return side_grid(t, f.grid.wake, face, io, jo);
}

shared::UV face_params(State& t, const Appendage& f, int face, int jo) {
  const int io = t.isizes.*f.io;
  return {t.reals(f.grid.u.side(face), io, jo), t.reals(f.grid.v.side(face), io, jo)};
}

StationArrays station_arrays(State& t, const StationSetNames& s, const Appendage& f) {
  // The views have the layout's span length, not the current station count, so a loop over them
  // must bring its own n.
  const int n = t.layout.*f.span;
  auto a = [&](int k) { return t.reals(Slot{s.first.first + k}, n); };
  // Six consecutive slots fill the members by position; a change in the order of either the slots
  // or the members would silently swap the lines.
  return {a(0), a(1), a(2), a(3), a(4), a(5)};
}

void print_stations(State& t, std::string_view title, std::string_view heading, ConstStations leup,
                    ConstStations le, ConstStations teup, ConstStations te, int n) {
  t.out.line(title);
  t.out.line(heading);
  for (int j = 1; j <= n; ++j) t.out.write("(i5,4f10.5)", j, leup(j), le(j), teup(j), te(j));
}

}  // namespace tornev::trefftz
