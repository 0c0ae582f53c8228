/*
 * Prints a boat's data as fixed-column text through Fortran-style formats. The small helpers each
 * print one kind of record, and the two public functions call them in order, the yacht's report
 * running from dimensions and hydrostatics to values laid out for the input deck. Nothing is
 * computed here, so every figure is as the caller supplied it.
 */
#include "summary.hpp"

namespace boats {

namespace {

void hydrostatics(shared::Printer& out, const Hydrostatics& h) {
  // Labels are padded to 20 characters so that the values line up, also with the whole-boat lines
  // printed after this block.
  out.write("(a,1pe14.6)", " volume             ", h.volume);
  out.write("(a,1p3e14.6)", " centre of buoyancy ", h.buoyancy.x, h.buoyancy.y, h.buoyancy.z);
  out.write("(a,1pe14.6)", " waterplane area    ", h.waterplane_area);
  out.write("(a,1pe14.6)", " waterplane inertia ", h.waterplane_inertia);
  out.write("(a,1pe14.6)", " wetted area        ", h.wetted_area);
}

void weight(shared::Printer& out, std::string_view key, const Weight& w) {
  // The key has no fixed width in the format, so the columns align only while the keys are equally
  // long.
  out.write("(a,4f12.3)", key, w.w, w.centre.x, w.centre.y, w.centre.z);
}

void hinge(shared::Printer& out, std::string_view foil, const FoilData& f) {
  const HingeLine& h = f.hinge;
  // The numbers fill columns 1 to 70, and the foil's name follows as a note after them.
  out.write("(6f10.3,i10,2x,a)", h.p1.x, h.p1.y, h.p1.z, h.p2.x, h.p2.y, h.p2.z, h.type, foil);
}

void cant_line(shared::Printer& out, std::string_view foil, const FoilData& f) {
  // Here the foil's name leads, unlike in the hinge lines.
  out.write("(a,6f10.3,f8.2)", foil, f.root_le.x, f.root_le.y, f.root_le.z, f.root_te.x, f.root_te.y,
            f.root_te.z, f.cant);
}

}  // namespace

void print_hull_summary(shared::Printer& out, std::string_view file, const Hydrostatics& h) {
  out.write("(2a)", "wrote ", file);
  out.line(" at the design waterline y = 0:");
  hydrostatics(out, h);
}

void print_yacht_summary(shared::Printer& out, const Yacht& y) {
  for (const NetworkFile& f : y.files) out.write("(2a)", "wrote ", f.name);
  const YachtData& d = y.data;
  out.line();
  out.line("principal dimensions (ft)");
  out.write("(a,f10.3)", " loa            ", d.loa);
  out.write("(a,f10.3)", " lwl            ", d.lwl);
  out.write("(a,f10.3)", " boa            ", d.boa);
  out.write("(a,f10.3)", " bwl            ", d.bwl);
  out.write("(a,f10.3)", " canoe draught  ", d.canoe_draught);
  out.write("(a,f10.3)", " draught        ", d.draught);
  out.write("(a,2f10.3)", " freeboard      ", d.freeboard_bow, d.freeboard_stern);
  out.line();
  out.line("canoe body at the design waterline (ft, ft^2, ft^3, ft^4)");
  // These figures leave out the appendages; the volume and centre of buoyancy that follow include
  // them.
  hydrostatics(out, d.canoe_body);
  out.write("(a,1pe14.6)", " whole boat volume  ", d.boat.volume);
  const Vec3 b = d.boat.centroid;
  out.write("(a,1p3e14.6)", " centre of buoyancy ", b.x, b.y, b.z);
  out.write("(a,f12.3)", " metacentric height ", d.metacentric_height);
  out.line();
  out.line("GENERAL card 5: xcg ycg zcg sref cref bref xlboat");
  out.write("(3f10.5,4f10.3)", d.centre_of_gravity.x, d.centre_of_gravity.y, d.centre_of_gravity.z, d.sref,
            d.cref, d.bref, d.xlboat);
  out.line("GENERAL card 6: grav density viscosity disp");
  // The first three ten-column fields stay blank. The 0p cancels the scale factor set by 1p, which
  // would otherwise carry over and print the displacement ten times too large.
  out.write("(30x,f10.5,f10.4,1pe10.3,0pf10.1)", d.fluid.grav, d.fluid.density, d.fluid.viscosity,
            d.displacement);
  out.line("GENERAL cards 7-9: hinge lines x1 y1 z1 x2 y2 z2 type");
  // The order frud, keel, rudr is that of cards 7, 8 and 9, so it must not be changed on its own.
  hinge(out, "frud", d.frud);
  hinge(out, "keel", d.keel);
  hinge(out, "rudr", d.rudr);
  out.line("cant lines: root leading edge, root trailing edge, cant");
  cant_line(out, "frud", d.frud);
  cant_line(out, "keel", d.keel);
  cant_line(out, "rudr", d.rudr);
  out.line("WEIGHTS records: wght xwght ywght zwght (lbf, ft)");
  const Weights& w = d.weights;
  weight(out, "hull", w.hull);
  weight(out, "keel", w.keel);
  weight(out, "bulb", w.bulb);
  weight(out, "wing", w.wing);
  weight(out, "rudr", w.rudr);
  weight(out, "frud", w.frud);
}

}  // namespace boats
