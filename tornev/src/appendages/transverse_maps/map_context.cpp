// The context of the transverse maps from the state: the parts of the keel
// wake baseline and the bulb line in the work array with their counts, the
// bulb references and the branch station of the waterline table, the flow
// of the data set, the current cant and bulb flag.
#include <cmath>

#include "appendages/transverse_maps/maps.hpp"

namespace tornev::maps {

namespace {

View1<const float> baseline_array(State& t, Pointer p) { return t.reals(p.side(1), t.isizes.ikwbmx); }

}  // namespace

CantAxis cant_axis(State& t) {
  return {.x = baseline_array(t, ptr::mxkwb),
          .y = baseline_array(t, ptr::mykwb),
          .z = baseline_array(t, ptr::mzkwb),
          .n = t.isizes.nkwb};
}

MapContext map_context(State& t) {
  const ISizes& s = t.isizes;
  const RWtrln& w = t.rwtrln;
  const RConst& r = t.rconst;
  const float pi = std::acos(-1.0f);
  BulbLine bulb;
  // The bulb wake baseline is laid out only when the deck gives a bulb.
  if (t.logics.lbulbi) {
    auto a = [&t](Pointer p) { return View1<const float>(t.reals(p.side(1), t.isizes.ibwbmx)); };
    bulb = {.x = a(ptr::mxbwb), .y = a(ptr::mybwb), .z = a(ptr::mzbwb), .b = a(ptr::mbbwb), .n = s.nbwb};
  }
  return MapContext{
      .up = {.x = baseline_array(t, ptr::mxkwbup),
             .y = baseline_array(t, ptr::mykwbup),
             .z = baseline_array(t, ptr::mzkwbup),
             .e = baseline_array(t, ptr::mekwbup),
             .r = baseline_array(t, ptr::mrkwbup),
             .n = s.nkwbup,
             .pt = w.yppbwb(1),
             .pa = w.yppbwb(3),
             .suffix = "up"},
      .dn = {.x = baseline_array(t, ptr::mxkwbdn),
             .y = baseline_array(t, ptr::mykwbdn),
             .z = baseline_array(t, ptr::mzkwbdn),
             .e = baseline_array(t, ptr::mekwbdn),
             .r = baseline_array(t, ptr::mrkwbdn),
             .n = s.nkwbdn,
             .pt = w.yppbwb(2),
             .pa = w.yppbwb(4),
             .suffix = "dn"},
      .xstnfs = w.xstnfs(),
      .flow = {.uboat = r.uboat, .xlboat = r.xlboat, .grav = r.grav, .ch = std::cos(pi * r.heel / 180.0f)},
      .lbulb = t.logics.lbulb && t.logics.lbulbi,
      .bulb = bulb,
      .axis = cant_axis(t),
      .cantcr = t.rcants.cantcr,
      .keel_cant = t.rcants.keel.cant,
      .report = {t.out, t.case_name()},
  };
}

}  // namespace tornev::maps
