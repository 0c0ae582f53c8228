// The abutment list (card 19): the runs of border panels that abut another
// network, their own mirror image in a plane of symmetry, or nothing, as
// the tables below give them; and the two bulb grid lines between which
// the keel stands on the bulb, for the wake jumps.
#include "solver_files/solver_input/nabors.hpp"

#include "phases.hpp"
#include "solver_files/solver_input/writer.hpp"

namespace tornev {

namespace solver_input {

namespace {

using S = Sym;
using N = Net;
using P = Pred;
// These short names keep each table row on one or two lines. Inside this namespace an unqualified
// free or any now means the table constant and hides the C library function free, so code added
// here has to qualify the library name if it needs it.
constexpr Sides any = Sides::any, one_sided = Sides::one, two_sided = Sides::two;
// The form of a row decides what its second half becomes: pair resolves the second run, mirror
// reuses the first run with its side number negated, and free leaves the second half at zero.
constexpr Form pair = Form::pair, mirror = Form::mirror, free = Form::free;
// Filler for the second run of mirror and free rows. Both write_rows and text read the second run
// of a row only when its form is pair, so the contents of this value never reach the list; a pair
// row must therefore carry a real run.
constexpr Run none{};

// clang-format off
// The free surface: the edges of its two sides against each other, their
// mirror images, the hull or the keel, or free.
const AbutRow kFreeSurfaceEdges[] = {
  {"A1", 0, P::always, P::always, any, {N::fs_star, k(1), v(S::iofs, -1), v(S::jofs, -1), v(S::jofs, -1), 3}, free, none},
  {"A2", 0, P::always, P::always, two_sided, {N::fs_port, k(1), v(S::iofs, -1), v(S::jofs, -1), v(S::jofs, -1), 3}, free, none},
  {"A3", 0, P::always, P::always, one_sided, {N::fs_star, k(1), k(1), k(1), v(S::jofs, -1), 4}, mirror, none},
  {"A4", 0, P::always, P::always, two_sided, {N::fs_star, k(1), k(1), k(1), v(S::jofs, -1), 4}, pair,
   {N::fs_port, v(S::iofs, -1), v(S::iofs, -1), k(1), v(S::jofs, -1), 2}},
  {"A5", 0, P::always, P::always, two_sided, {N::fs_port, v(S::iofs, -1), v(S::iofs, -1), k(1), v(S::jofs, -1), 2}, pair,
   {N::fs_star, k(1), k(1), k(1), v(S::jofs, -1), 4}},
  {"A6", 0, P::always, P::always, one_sided, {N::fs_star, v(S::iofs, -1), v(S::iofs, -1), k(1), v(S::jofs, -1), 2}, mirror, none},
  {"A7", 0, P::always, P::always, two_sided, {N::fs_star, v(S::iofs, -1), v(S::iofs, -1), k(1), v(S::jofs, -1), 2}, pair,
   {N::fs_port, k(1), k(1), k(1), v(S::jofs, -1), 4}},
  {"A8", 0, P::always, P::always, two_sided, {N::fs_port, k(1), k(1), k(1), v(S::jofs, -1), 4}, pair,
   {N::fs_star, v(S::iofs, -1), v(S::iofs, -1), k(1), v(S::jofs, -1), 2}},
  {"A9", 1, P::lhull, P::always, any, {N::fs_star, k(1), v(S::iofs, -1), k(1), k(1), 1}, pair,
   {N::hull_star, v(S::iohl, -1), k(1), k(1), k(1), 1}},
  {"A10", 1, P::lhull, P::always, two_sided, {N::fs_port, k(1), v(S::iofs, -1), k(1), k(1), 1}, pair,
   {N::hull_port, v(S::iohl, -1), k(1), k(1), k(1), 1}},
  {"A11", 1, P::lkeel, P::fs_eq_kl, two_sided, {N::fs_star, k(1), v(S::iofs, -1), k(1), k(1), 1}, pair,
   {N::keel, v(S::iokl, -2, 2), v(S::iokl), k(1), k(1), 1}},
  {"A12", 1, P::lkeel, P::fs_eq_kl, one_sided, {N::fs_star, k(1), v(S::iofs, -1), k(1), k(1), 1}, pair,
   {N::keel, v(S::iokl, -1), k(1), k(1), k(1), 1}},
  {"A13", 1, P::lkeel, P::fs_eq_kl, two_sided, {N::fs_port, k(1), v(S::iofs, -1), k(1), k(1), 1}, pair,
   {N::keel, v(S::iokl, -1), k(1), k(1), k(1), 1}},
  {"A14", 1, P::lkeel, P::fs_ne_kl, any, {N::fs_star, k(1), v(S::iofs, -1), k(1), k(1), 1}, free, none},
  {"A15", 1, P::lkeel, P::fs_ne_kl, two_sided, {N::fs_port, k(1), v(S::iofs, -1), k(1), k(1), 1}, free, none},
  {"A16", 1, P::lbulb, P::always, one_sided, {N::fs_star, k(1), v(S::iofs, -1), k(1), k(1), 1}, mirror, none},
  {"A17", 1, P::lbulb, P::always, two_sided, {N::fs_star, k(1), v(S::iofs, -1), k(1), k(1), 1}, pair,
   {N::fs_port, v(S::iofs, -1), k(1), k(1), k(1), 1}},
  {"A18", 1, P::lbulb, P::always, two_sided, {N::fs_port, k(1), v(S::iofs, -1), k(1), k(1), 1}, pair,
   {N::fs_star, v(S::iofs, -1), k(1), k(1), k(1), 1}},
  {"A19", 1, P::none_above, P::always, any, {N::fs_star, k(1), v(S::iofs, -1), k(1), k(1), 1}, free, none},
  {"A20", 1, P::none_above, P::always, two_sided, {N::fs_port, k(1), v(S::iofs, -1), k(1), k(1), 1}, free, none},
};

// The hull: its edges against the free surface, its other side or the
// mirror image.
const AbutRow kHullEdges[] = {
  {"B1", 1, P::lsurf, P::always, two_sided, {N::hull_port, k(1), v(S::iohl, -1), k(1), k(1), 1}, pair,
   {N::fs_port, v(S::iofs, -1), k(1), k(1), k(1), 1}},
  {"B2", 1, P::lsurf, P::always, any, {N::hull_star, k(1), v(S::iohl, -1), k(1), k(1), 1}, pair,
   {N::fs_star, v(S::iofs, -1), k(1), k(1), k(1), 1}},
  {"B3", 1, P::no_surf, P::always, two_sided, {N::hull_port, k(1), v(S::iohl, -1), k(1), k(1), 1}, mirror, none},
  {"B4", 1, P::no_surf, P::always, any, {N::hull_star, k(1), v(S::iohl, -1), k(1), k(1), 1}, mirror, none},
  {"B5", 0, P::always, P::always, two_sided, {N::hull_port, v(S::iohl, -1), v(S::iohl, -1), k(1), v(S::johl, -1), 2}, pair,
   {N::hull_star, k(1), k(1), k(1), v(S::johl, -1), 4}},
  {"B6", 0, P::always, P::always, two_sided, {N::hull_star, k(1), k(1), k(1), v(S::johl, -1), 4}, pair,
   {N::hull_port, v(S::iohl, -1), v(S::iohl, -1), k(1), v(S::johl, -1), 2}},
  {"B7", 0, P::always, P::always, one_sided, {N::hull_star, k(1), k(1), k(1), v(S::johl, -1), 4}, mirror, none},
  {"B8", 0, P::always, P::always, two_sided, {N::hull_port, k(1), k(1), k(1), v(S::johl, -1), 4}, pair,
   {N::hull_star, v(S::iohl, -1), v(S::iohl, -1), k(1), v(S::johl, -1), 2}},
  {"B9", 0, P::always, P::always, two_sided, {N::hull_star, v(S::iohl, -1), v(S::iohl, -1), k(1), v(S::johl, -1), 2}, pair,
   {N::hull_port, k(1), k(1), k(1), v(S::johl, -1), 4}},
  {"B10", 0, P::always, P::always, one_sided, {N::hull_star, v(S::iohl, -1), v(S::iohl, -1), k(1), v(S::johl, -1), 2}, mirror, none},
  {"B11", 0, P::always, P::always, two_sided, {N::hull_port, k(1), v(S::iohl, -1), v(S::johl, -1), v(S::johl, -1), 3}, pair,
   {N::hull_star, v(S::iohl, -1), k(1), v(S::johl, -1), v(S::johl, -1), 3}},
  {"B12", 0, P::always, P::always, two_sided, {N::hull_star, k(1), v(S::iohl, -1), v(S::johl, -1), v(S::johl, -1), 3}, pair,
   {N::hull_port, v(S::iohl, -1), k(1), v(S::johl, -1), v(S::johl, -1), 3}},
  {"B13", 0, P::always, P::always, one_sided, {N::hull_star, k(1), v(S::iohl, -1), v(S::johl, -1), v(S::johl, -1), 3}, mirror, none},
};

// A foil, for each foil of the run: its edges against its other face or
// the mirror image, or free.
const AbutRow kFoilEdges[] = {
  {"C1", 0, P::always, P::always, any, {N::foil, k(1), v(S::n), k(1), k(1), 1}, free, none},
  {"C2", 0, P::always, P::always, one_sided, {N::foil, k(1), k(1), k(1), v(S::jo, -1), 4}, mirror, none},
  {"C3", 0, P::always, P::always, one_sided, {N::foil, v(S::io, -1), v(S::io, -1), k(1), v(S::jo, -1), 2}, mirror, none},
  {"C4", 0, P::always, P::always, two_sided, {N::foil, k(1), k(1), k(1), v(S::jo, -1), 4}, pair,
   {N::foil, v(S::io, -2, 2), v(S::io, -2, 2), k(1), v(S::jo, -1), 2}},
  {"C5", 0, P::always, P::always, two_sided, {N::foil, v(S::io, -2, 2), v(S::io, -2, 2), k(1), v(S::jo, -1), 2}, pair,
   {N::foil, k(1), k(1), k(1), v(S::jo, -1), 4}},
  {"C6", 0, P::always, P::always, any, {N::foil, k(1), v(S::n), v(S::jo, -1), v(S::jo, -1), 3}, free, none},
};

// The keel's root, in place of the foil rows' first: free on a hull;
// else against the free surface where its count in i is the keel's (free
// where not), or the mirror image without a free surface.
const AbutRow kKeelRootEdges[] = {
  {"D1", 1, P::lhull, P::always, any, {N::keel, k(1), v(S::n), k(1), k(1), 1}, free, none},
  {"D2", 1, P::lsurf, P::fs_eq_kl, one_sided, {N::keel, k(1), v(S::iokl, -1), k(1), k(1), 1}, pair,
   {N::fs_star, v(S::iofs, -1), k(1), k(1), k(1), 1}},
  {"D3", 1, P::lsurf, P::fs_eq_kl, two_sided, {N::keel, k(1), v(S::iokl, -1), k(1), k(1), 1}, pair,
   {N::fs_port, v(S::iofs, -1), k(1), k(1), k(1), 1}},
  {"D4", 1, P::lsurf, P::fs_eq_kl, two_sided, {N::keel, v(S::iokl), v(S::iokl, -2, 2), k(1), k(1), 1}, pair,
   {N::fs_star, v(S::iofs, -1), k(1), k(1), k(1), 1}},
  {"D5", 1, P::lsurf, P::fs_ne_kl, any, {N::keel, k(1), v(S::n), k(1), k(1), 1}, free, none},
  {"D6", 1, P::no_surf, P::always, any, {N::keel, k(1), v(S::n), k(1), k(1), 1}, mirror, none},
};

// The rudder's edges on both sides of its span line jokl, free, where a
// keel in line with a deeper rudder ends its wake on it under the bulb
// wakes.
const AbutRow kRudderCutEdges[] = {
  {"E7", 0, P::always, P::rudder_cut, any, {N::rudr, k(1), v(S::n), v(S::jokl, -1), v(S::jokl, -1), 3}, free, none},
  {"E8", 0, P::always, P::rudder_cut, any, {N::rudr, k(1), v(S::n), v(S::jokl), v(S::jokl), 1}, free, none},
};

// The bulb's four quadrants: against each other, the base or the mirror
// image, or free under the keel's and the wing's roots.
const AbutRow kBulbEdges[] = {
  {"F1", 0, P::always, P::iobls1, two_sided, {N::bulb_st, k(1), v(S::ibklle, -1), k(1), k(1), 1}, pair,
   {N::bulb_pt, k(1), v(S::ibklle, -1), v(S::jobls1, -1), v(S::jobls1, -1), 3}},
  {"F2", 0, P::always, P::iobls1, one_sided, {N::bulb_st, k(1), v(S::ibklle, -1), k(1), k(1), 1}, mirror, none},
  {"F3", 0, P::always, P::keel_iobls2, any, {N::bulb_st, v(S::ibklle), v(S::ibklte, -1), k(1), k(1), 1}, free, none},
  {"F4", 0, P::always, P::nokeel_iobls2, two_sided, {N::bulb_st, v(S::ibklle), v(S::ibklte, -1), k(1), k(1), 1}, pair,
   {N::bulb_pt, v(S::ibklle), v(S::ibklte, -1), v(S::jobls1, -1), v(S::jobls1, -1), 3}},
  {"F5", 0, P::always, P::nokeel_iobls2, one_sided, {N::bulb_st, v(S::ibklle), v(S::ibklte, -1), k(1), k(1), 1}, mirror, none},
  {"F6", 0, P::always, P::iobls3, two_sided, {N::bulb_st, v(S::ibklte), v(S::iobl, -1), k(1), k(1), 1}, pair,
   {N::bulb_pt, v(S::ibklte), v(S::iobl, -1), v(S::jobls1, -1), v(S::jobls1, -1), 3}},
  {"F7", 0, P::always, P::iobls3, one_sided, {N::bulb_st, v(S::ibklte), v(S::iobl, -1), k(1), k(1), 1}, mirror, none},
  {"F8", 0, P::always, P::wing_le2, any, {N::bulb_st, k(1), v(S::ibwgle2, -1), v(S::jobls1, -1), v(S::jobls1, -1), 3}, pair,
   {N::bulb_sb, k(1), v(S::ibwgle2, -1), k(1), k(1), 1}},
  {"F9", 0, P::always, P::lwing, any, {N::bulb_st, v(S::ibwgle2), v(S::ibwgte2, -1), v(S::jobls1, -1), v(S::jobls1, -1), 3}, free, none},
  {"F10", 0, P::always, P::wing_te2, any, {N::bulb_st, v(S::ibwgte2), v(S::iobl, -1), v(S::jobls1, -1), v(S::jobls1, -1), 3}, pair,
   {N::bulb_sb, v(S::ibwgte2), v(S::iobl, -1), k(1), k(1), 1}},
  {"F11", 0, P::always, P::nowing, any, {N::bulb_st, k(1), v(S::iobl, -1), v(S::jobls1, -1), v(S::jobls1, -1), 3}, pair,
   {N::bulb_sb, k(1), v(S::iobl, -1), k(1), k(1), 1}},
  {"F12", 0, P::always, P::always, any, {N::bulb_st, k(1), k(1), k(1), v(S::jobls1, -1), 4}, free, none},
  {"F13", 0, P::always, P::lbase, any, {N::bulb_st, v(S::iobl, -1), v(S::iobl, -1), k(1), v(S::jobls1, -1), 2}, pair,
   {N::base_st, k(1), k(1), k(1), v(S::jobls1, -1), 4}},
  {"F14", 0, P::always, P::nobase, any, {N::bulb_st, v(S::iobl, -1), v(S::iobl, -1), k(1), v(S::jobls1, -1), 2}, free, none},
  {"F15", 0, P::always, P::wing_le2, any, {N::bulb_sb, k(1), v(S::ibwgle2, -1), k(1), k(1), 1}, pair,
   {N::bulb_st, k(1), v(S::ibwgle2, -1), v(S::jobls1, -1), v(S::jobls1, -1), 3}},
  {"F16", 0, P::always, P::lwing, any, {N::bulb_sb, v(S::ibwgle2), v(S::ibwgte2, -1), k(1), k(1), 1}, free, none},
  {"F17", 0, P::always, P::wing_te2, any, {N::bulb_sb, v(S::ibwgte2), v(S::iobl, -1), k(1), k(1), 1}, pair,
   {N::bulb_st, v(S::ibwgte2), v(S::iobl, -1), v(S::jobls1, -1), v(S::jobls1, -1), 3}},
  {"F18", 0, P::always, P::nowing, any, {N::bulb_sb, k(1), v(S::iobl, -1), k(1), k(1), 1}, pair,
   {N::bulb_st, k(1), v(S::iobl, -1), v(S::jobls1, -1), v(S::jobls1, -1), 3}},
  {"F19", 0, P::always, P::always, two_sided, {N::bulb_sb, k(1), v(S::iobl, -1), v(S::jobls2, -1), v(S::jobls2, -1), 3}, pair,
   {N::bulb_pb, k(1), v(S::iobl, -1), k(1), k(1), 1}},
  {"F20", 0, P::always, P::always, one_sided, {N::bulb_sb, k(1), v(S::iobl, -1), v(S::jobls2, -1), v(S::jobls2, -1), 3}, mirror, none},
  {"F21", 0, P::always, P::always, any, {N::bulb_sb, k(1), k(1), k(1), v(S::jobls2, -1), 4}, free, none},
  {"F22", 0, P::always, P::lbase, any, {N::bulb_sb, v(S::iobl, -1), v(S::iobl, -1), k(1), v(S::jobls2, -1), 2}, pair,
   {N::base_sb, k(1), k(1), k(1), v(S::jobls2, -1), 4}},
  {"F23", 0, P::always, P::nobase, any, {N::bulb_sb, v(S::iobl, -1), v(S::iobl, -1), k(1), v(S::jobls2, -1), 2}, free, none},
  // The port patches, in two-sided runs only.
  {"F24", 0, P::always, P::always, two_sided, {N::bulb_pb, k(1), v(S::iobl, -1), k(1), k(1), 1}, pair,
   {N::bulb_sb, k(1), v(S::iobl, -1), v(S::jobls2, -1), v(S::jobls2, -1), 3}},
  {"F25", 0, P::always, P::wing_le1, two_sided, {N::bulb_pb, k(1), v(S::ibwgle1, -1), v(S::jobls2, -1), v(S::jobls2, -1), 3}, pair,
   {N::bulb_pt, k(1), v(S::ibwgle1, -1), k(1), k(1), 1}},
  {"F26", 0, P::always, P::lwing, two_sided, {N::bulb_pb, v(S::ibwgle1), v(S::ibwgte1, -1), v(S::jobls2, -1), v(S::jobls2, -1), 3}, free, none},
  {"F27", 0, P::always, P::wing_te1, two_sided, {N::bulb_pb, v(S::ibwgte1), v(S::iobl, -1), v(S::jobls2, -1), v(S::jobls2, -1), 3}, pair,
   {N::bulb_pt, v(S::ibwgte1), v(S::iobl, -1), k(1), k(1), 1}},
  {"F28", 0, P::always, P::nowing, two_sided, {N::bulb_pb, k(1), v(S::iobl, -1), v(S::jobls2, -1), v(S::jobls2, -1), 3}, pair,
   {N::bulb_pt, k(1), v(S::iobl, -1), k(1), k(1), 1}},
  {"F29", 0, P::always, P::always, two_sided, {N::bulb_pb, k(1), k(1), k(1), v(S::jobls2, -1), 4}, free, none},
  {"F30", 0, P::always, P::lbase, two_sided, {N::bulb_pb, v(S::iobl, -1), v(S::iobl, -1), k(1), v(S::jobls2, -1), 2}, pair,
   {N::base_pb, k(1), k(1), k(1), v(S::jobls2, -1), 4}},
  {"F31", 0, P::always, P::nobase, two_sided, {N::bulb_pb, v(S::iobl, -1), v(S::iobl, -1), k(1), v(S::jobls2, -1), 2}, free, none},
  {"F32", 0, P::always, P::wing_le1, two_sided, {N::bulb_pt, k(1), v(S::ibwgle1, -1), k(1), k(1), 1}, pair,
   {N::bulb_pb, k(1), v(S::ibwgle1, -1), v(S::jobls2, -1), v(S::jobls2, -1), 3}},
  {"F33", 0, P::always, P::lwing, two_sided, {N::bulb_pt, v(S::ibwgle1), v(S::ibwgte1, -1), k(1), k(1), 1}, free, none},
  {"F34", 0, P::always, P::wing_te1, two_sided, {N::bulb_pt, v(S::ibwgte1), v(S::iobl, -1), k(1), k(1), 1}, pair,
   {N::bulb_pb, v(S::ibwgte1), v(S::iobl, -1), v(S::jobls2, -1), v(S::jobls2, -1), 3}},
  {"F35", 0, P::always, P::nowing, two_sided, {N::bulb_pt, k(1), v(S::iobl, -1), k(1), k(1), 1}, pair,
   {N::bulb_pb, k(1), v(S::iobl, -1), v(S::jobls2, -1), v(S::jobls2, -1), 3}},
  {"F36", 0, P::always, P::iobls1, two_sided, {N::bulb_pt, k(1), v(S::ibklle, -1), v(S::jobls1, -1), v(S::jobls1, -1), 3}, pair,
   {N::bulb_st, k(1), v(S::ibklle, -1), k(1), k(1), 1}},
  {"F37", 0, P::always, P::keel_iobls2, two_sided, {N::bulb_pt, v(S::ibklle), v(S::ibklte, -1), v(S::jobls1, -1), v(S::jobls1, -1), 3}, free, none},
  {"F38", 0, P::always, P::nokeel_iobls2, two_sided, {N::bulb_pt, v(S::ibklle), v(S::ibklte, -1), v(S::jobls1, -1), v(S::jobls1, -1), 3}, pair,
   {N::bulb_st, v(S::ibklle), v(S::ibklte, -1), k(1), k(1), 1}},
  {"F39", 0, P::always, P::iobls3, two_sided, {N::bulb_pt, v(S::ibklte), v(S::iobl, -1), v(S::jobls1, -1), v(S::jobls1, -1), 3}, pair,
   {N::bulb_st, v(S::ibklte), v(S::iobl, -1), k(1), k(1), 1}},
  {"F40", 0, P::always, P::always, two_sided, {N::bulb_pt, k(1), k(1), k(1), v(S::jobls1, -1), 4}, free, none},
  {"F41", 0, P::always, P::lbase, two_sided, {N::bulb_pt, v(S::iobl, -1), v(S::iobl, -1), k(1), v(S::jobls1, -1), 2}, pair,
   {N::base_pt, k(1), k(1), k(1), v(S::jobls1, -1), 4}},
  {"F42", 0, P::always, P::nobase, two_sided, {N::bulb_pt, v(S::iobl, -1), v(S::iobl, -1), k(1), v(S::jobls1, -1), 2}, free, none},
};

// The bulb base's four quadrants: against each other, the bulb or the
// mirror image, or free.
const AbutRow kBaseEdges[] = {
  {"G1", 0, P::always, P::always, one_sided, {N::base_st, k(1), v(S::iobb, -1), k(1), k(1), 1}, mirror, none},
  {"G2", 0, P::always, P::always, two_sided, {N::base_st, k(1), v(S::iobb, -1), k(1), k(1), 1}, pair,
   {N::base_pt, k(1), v(S::iobb, -1), v(S::jobls1, -1), v(S::jobls1, -1), 3}},
  {"G3", 0, P::always, P::always, any, {N::base_st, k(1), v(S::iobb, -1), v(S::jobls1, -1), v(S::jobls1, -1), 3}, pair,
   {N::base_sb, k(1), v(S::iobb, -1), k(1), k(1), 1}},
  {"G4", 0, P::always, P::always, any, {N::base_st, k(1), k(1), k(1), v(S::jobls1, -1), 4}, pair,
   {N::bulb_st, v(S::iobl, -1), v(S::iobl, -1), k(1), v(S::jobls1, -1), 2}},
  {"G5", 0, P::always, P::always, any, {N::base_st, v(S::iobb, -1), v(S::iobb, -1), k(1), v(S::jobls1, -1), 2}, free, none},
  {"G6", 0, P::always, P::always, any, {N::base_sb, k(1), v(S::iobb, -1), k(1), k(1), 1}, pair,
   {N::base_st, k(1), v(S::iobb, -1), v(S::jobls1, -1), v(S::jobls1, -1), 3}},
  {"G7", 0, P::always, P::always, one_sided, {N::base_sb, k(1), v(S::iobb, -1), v(S::jobls2, -1), v(S::jobls2, -1), 3}, mirror, none},
  {"G8", 0, P::always, P::always, two_sided, {N::base_sb, k(1), v(S::iobb, -1), v(S::jobls2, -1), v(S::jobls2, -1), 3}, pair,
   {N::base_pb, k(1), v(S::iobb, -1), k(1), k(1), 1}},
  {"G9", 0, P::always, P::always, any, {N::base_sb, k(1), k(1), k(1), v(S::jobls2, -1), 4}, pair,
   {N::bulb_sb, v(S::iobl, -1), v(S::iobl, -1), k(1), v(S::jobls2, -1), 2}},
  {"G10", 0, P::always, P::always, any, {N::base_sb, v(S::iobb, -1), v(S::iobb, -1), k(1), v(S::jobls2, -1), 2}, free, none},
  // The port patches, in two-sided runs only.
  {"G11", 0, P::always, P::always, two_sided, {N::base_pb, k(1), v(S::iobb, -1), k(1), k(1), 1}, pair,
   {N::base_sb, k(1), v(S::iobb, -1), v(S::jobls2, -1), v(S::jobls2, -1), 3}},
  {"G12", 0, P::always, P::always, two_sided, {N::base_pb, k(1), v(S::iobb, -1), v(S::jobls2, -1), v(S::jobls2, -1), 3}, pair,
   {N::base_pt, k(1), v(S::iobb, -1), k(1), k(1), 1}},
  {"G13", 0, P::always, P::always, two_sided, {N::base_pb, k(1), k(1), k(1), v(S::jobls2, -1), 4}, pair,
   {N::bulb_pb, v(S::iobl, -1), v(S::iobl, -1), k(1), v(S::jobls2, -1), 2}},
  {"G14", 0, P::always, P::always, two_sided, {N::base_pb, v(S::iobb, -1), v(S::iobb, -1), k(1), v(S::jobls2, -1), 2}, free, none},
  {"G15", 0, P::always, P::always, two_sided, {N::base_pt, k(1), v(S::iobb, -1), k(1), k(1), 1}, pair,
   {N::base_pb, k(1), v(S::iobb, -1), v(S::jobls2, -1), v(S::jobls2, -1), 3}},
  {"G16", 0, P::always, P::always, two_sided, {N::base_pt, k(1), v(S::iobb, -1), v(S::jobls1, -1), v(S::jobls1, -1), 3}, pair,
   {N::base_st, k(1), v(S::iobb, -1), k(1), k(1), 1}},
  {"G17", 0, P::always, P::always, two_sided, {N::base_pt, k(1), k(1), k(1), v(S::jobls1, -1), 4}, pair,
   {N::bulb_pt, v(S::iobl, -1), v(S::iobl, -1), k(1), v(S::jobls1, -1), 2}},
  {"G18", 0, P::always, P::always, two_sided, {N::base_pt, v(S::iobb, -1), v(S::iobb, -1), k(1), v(S::jobls1, -1), 2}, free, none},
};

// The wing: its edges against each other, or free.
const AbutRow kWingEdges[] = {
  {"H1", 0, P::always, P::always, two_sided, {N::wing_port, k(1), v(S::iowg, -1), k(1), k(1), 1}, free, none},
  {"H2", 0, P::always, P::always, two_sided, {N::wing_port, k(1), v(S::iowg, -1), v(S::jowg, -1), v(S::jowg, -1), 3}, free, none},
  {"H3", 0, P::always, P::always, two_sided, {N::wing_port, k(1), k(1), k(1), v(S::jowg, -1), 4}, pair,
   {N::wing_port, v(S::iowg, -1), v(S::iowg, -1), k(1), v(S::jowg, -1), 2}},
  {"H4", 0, P::always, P::always, two_sided, {N::wing_port, v(S::iowg, -1), v(S::iowg, -1), k(1), v(S::jowg, -1), 2}, pair,
   {N::wing_port, k(1), k(1), k(1), v(S::jowg, -1), 4}},
  {"H5", 0, P::always, P::always, any, {N::wing_star, k(1), v(S::iowg, -1), k(1), k(1), 1}, free, none},
  {"H6", 0, P::always, P::always, any, {N::wing_star, k(1), v(S::iowg, -1), v(S::jowg, -1), v(S::jowg, -1), 3}, free, none},
  {"H7", 0, P::always, P::always, any, {N::wing_star, k(1), k(1), k(1), v(S::jowg, -1), 4}, pair,
   {N::wing_star, v(S::iowg, -1), v(S::iowg, -1), k(1), v(S::jowg, -1), 2}},
  {"H8", 0, P::always, P::always, any, {N::wing_star, v(S::iowg, -1), v(S::iowg, -1), k(1), v(S::jowg, -1), 2}, pair,
   {N::wing_star, k(1), k(1), k(1), v(S::jowg, -1), 4}},
};
// clang-format on

// The rows of a table that the case writes, in order: in a block, those of
// the first group that holds.
template <class Write>
void each_row(const Context& c, std::span<const AbutRow> rows, Write write) {
  // Block 0 marks rows that stand on their own and are tested by pred and sides alone, so it can
  // serve here as "no block entered yet". The variable starts anew with each call, which is why
  // the free-surface, hull and keel-root tables can all number their block 1.
  int block = 0;
  // The starting value is never compared: a row with a non-zero block first passes through the
  // selection below, which replaces it.
  Pred chosen = Pred::always;
  for (const AbutRow& r : rows) {
    // The group is chosen once, at the first row of a block, and then kept for its remaining rows.
    // Rows of block 0 standing in between do not disturb the choice.
    if (r.block != 0 && r.block != block) {
      block = r.block;
      // This is the outcome when the scan finds no group that holds. Rows whose group is
      // none_above, such as A19 and A20, are then the ones written; a block without such rows
      // writes nothing in that case.
      chosen = Pred::none_above;
      // The scan goes through the table in row order, so the order of the groups is their
      // priority. With both a hull and a keel, block 1 of the free surface takes lhull from A9 and
      // the keel rows A11 to A15 stay out, although lkeel holds as well. Moving rows within a
      // block can thus change which edges are written.
      for (const AbutRow& g : rows)
        if (g.block == block && c.holds(g.group)) {
          // Only the group is tested here, not pred or sides. A group that holds but has no row
          // fitting the other two conditions still wins the block, and no later group steps in for
          // it.
          chosen = g.group;
          break;
        }
    }
    // Without this test a free-surface root could be listed several times, for instance against
    // the hull by A9 and again as a mirror image by A16 when a bulb is present too.
    if (r.block != 0 && r.group != chosen) continue;
    // Within the chosen group both remaining conditions must hold. For a keel without a hull in a
    // one-sided run, A12 is written when fs_eq_kl holds and A14 when fs_ne_kl holds, while A11,
    // A13 and A15 drop out by their sides.
    if (c.holds(r.pred) && c.holds(r.sides)) write(r);
  }
}

// A run with its symbols replaced by the numbers of the case. All zeros stands for no neighbour,
// and a negative side stands for the mirror image in a plane of symmetry.
struct Resolved {
  int n = 0, i1 = 0, i2 = 0, j1 = 0, j2 = 0, side = 0;
};

// The result depends on the state of the context as well as on the run: rows naming N::foil,
// S::io, S::jo or S::n give the numbers of whichever foil was last set with ctx.foil. The same row
// thus serves every foil of the loop in nabors.
Resolved resolve(const Context& c, const Run& r) {
  // The members are named in the order of their declaration, which the language requires, so a
  // change to the order in Resolved has to be followed here. As an example, the first run of A1
  // with iofs = 41 and jofs = 13 becomes i 1 to 40, j 12 to 12, side 3: panel numbers, one fewer
  // than the points.
  return {.n = c.net(r.net),
          .i1 = c.value(r.i1),
          .i2 = c.value(r.i2),
          .j1 = c.value(r.j1),
          .j2 = c.value(r.j2),
          .side = r.side};
}

// Turns the rows that apply into records, one per row. An abutment between two networks appears in
// the tables twice, once from each side, such as A4 with A5 or A9 with B2. A change to one row of
// such a couple therefore needs the matching change in its partner, which may sit in another
// table.
void write_rows(const Context& c, List& list, std::span<const AbutRow> rows) {
  // The lambda runs once per selected row, so a return inside it skips that row only and the loop
  // goes on with the next one.
  each_row(c, rows, [&](const AbutRow& r) {
    // The first run is resolved before anything is written, because its ranges decide whether the
    // row is written at all. It has to run upward. With ibklle = 1, for example, F1 covers i 1 to
    // 0 and is left out.
    const Resolved a = resolve(c, r.first);
    // A run without panels (a bulb segment of one point, a wing root of
    // one grid line) is not written: the solver would read it as a run of
    // two panels downward.
    if (a.i2 < a.i1 || a.j2 < a.j1) return;
    // A free edge keeps these zeros, so its record ends in six zeros, from nab2 to ns2.
    Resolved b{};
    // The comma joins both assignments under the one condition. The image has the network and
    // ranges of the edge itself and differs only in the sign of the side: A3 gives ns1 = 4 and ns2
    // = -4.
    if (r.form == Form::mirror) b = a, b.side = -a.side;
    // The second run is not put through the test for downward ranges, since a downward range is
    // meaningful here: it says that the neighbour's panels are met in the opposite order. In A9
    // with iofs = iohl = 41, surface panels 1 to 40 face hull panels 40 to 1. A pair row must
    // therefore be built so that its second run has panels whenever its first one does.
    if (r.form == Form::pair) b = resolve(c, r.second);
    list.panels(a.n, a.i1, a.i2, a.j1, a.j2);
    // A mirrored run repeats ranges already passed on by the call above, and a free one has none,
    // so only a pair brings a second set.
    if (r.form == Form::pair) list.panels(b.n, b.i1, b.i2, b.j1, b.j2);
    // The values follow the first twelve columns of the header given to the list in nabors:
    // network, i range, j range and side, first for the edge and then for what it meets. Labels
    // such as i1 occur twice, so it is the position that tells the two halves apart.
    list.record({I("nab1", a.n), I("i1", a.i1), I("i2", a.i2), I("j1", a.j1), I("j2", a.j2), I("ns1", a.side),
                 I("nab2", b.n), I("i1", b.i1), I("i2", b.i2), I("j1", b.j1), I("j2", b.j2), I("ns2", b.side)});
  });
}

}  // namespace

// The letters are those that begin the row ids. This list does not steer the writing: nabors names
// each table itself, under its own conditions, and writes the keel's D rows before its C rows. A
// new table has to be entered in both places.
std::vector<AbutTable> abutment_tables() {
  return {{"A", kFreeSurfaceEdges}, {"B", kHullEdges}, {"C", kFoilEdges}, {"D", kKeelRootEdges},
          {"E", kRudderCutEdges},   {"F", kBulbEdges}, {"G", kBaseEdges}, {"H", kWingEdges}};
}

// Describes a row symbolically, without a case: the sizes remain symbols and no condition is
// evaluated. The block number is not part of the text.
std::string text(const AbutRow& r) {
  // The side of a mirror image is negated just as in write_rows, so A3 reads "mirror (-4)". The
  // two have to stay in step if the sign rule changes.
  const std::string second =
      r.form == Form::free ? "free" : (r.form == Form::mirror ? "mirror (" + std::to_string(-r.first.side) + ")" : text(r.second));
  // Four fields separated by bars: the id, the conditions, the first run and what it abuts.
  return std::string(r.id) + " | " + text(r.group, r.pred, r.sides) + " | " + text(r.first) + " | " + second;
}

}  // namespace solver_input

// Sets the two bulb grid lines in iconst, then writes the tables of the components present, in the
// order free surface, hull, foils, bulb, base and wing. A single context supplies the sizes and
// conditions to all of them, and the loop over the foils moves it from one foil to the next.
void nabors(State& t) {
  using namespace solver_input;
  const auto& l = t.logics;
  const auto& s = t.isizes;
  auto& c = t.iconst;
  // This comes ahead of the context and the tables because the bulb rows split their ranges at
  // S::ibklle and S::ibklte. In a case without a bulb both fields keep the values they had.
  if (l.lbulb) {
    c.ibklle = s.iobls(1) > 0 ? s.iobls(1) : 1;
    // Neighbouring segments share the point between them, hence the -1. With iobls of 9 and 21 the
    // lines are 9 and 29, so the panels split into 1 to 8, 9 to 28 and 29 to iobl - 1. With no
    // points in the second segment both lines coincide and the range between them is empty.
    c.ibklte = s.iobls(2) > 0 ? c.ibklle + s.iobls(2) - 1 : c.ibklle;
  }
  // The column heads must keep the order in which write_rows fills its records.
  List list(writer(t), "nabors", 19,
            " nab1   i1   i2   j1   j2  ns1 nab2   i1   i2   j1   j2  ns2   nw  jw1  jw2");
  Context ctx(t);
  // The presence of the component is tested here, so the rows inside a table mostly use P::always
  // and test only the other components. The hull rows B1 to B4, for instance, still ask whether
  // there is a free surface.
  if (l.lsurf) write_rows(ctx, list, kFreeSurfaceEdges);
  if (l.lhull) write_rows(ctx, list, kHullEdges);
  for (const Appendage& f : kFoils) {
    // The member pointer held by the foil's entry picks its own flag out of the logics, so the
    // loop needs no branch per foil to find out whether it is present.
    if (!(l.*f.present)) continue;
    // Has to come before the tables of this foil: the C rows are the same for each one, and
    // without this step they would be resolved with the sizes and network of another.
    ctx.foil(f);
    const std::span<const AbutRow> c_rows(kFoilEdges);
    // The foil is recognised by its address, not by its contents. The loop variable must stay a
    // reference, since a copy would compare unequal and the keel would be written with the
    // ordinary free root.
    if (&f == &kKeelFoil) {
      write_rows(ctx, list, kKeelRootEdges);
      // Dropping one row leaves out C1, the free root, whose place the D rows have just taken;
      // otherwise the keel's root would be listed twice. This relies on C1 remaining the first row
      // of kFoilEdges.
      write_rows(ctx, list, c_rows.subspan(1));
    } else {
      // The other foils keep all six rows, C1 included, so their root is listed as free.
      write_rows(ctx, list, c_rows);
    }
    if (&f == &kRudrFoil) write_rows(ctx, list, kRudderCutEdges);
  }
  if (l.lbulb) write_rows(ctx, list, kBulbEdges);
  // Rows G4, G9, G13 and G17 name the bulb's networks without asking for lbulb, so a case with a
  // base is taken to have a bulb too. They are the counterparts of F13, F22, F30 and F41, which do
  // test lbase.
  if (l.lbase) write_rows(ctx, list, kBaseEdges);
  // The wing pairs its first and last panel columns within one network, as H7 and H8 do for
  // starboard. Its root rows are free, matching the free stretch of the bulb between the wing's
  // lines in F9 and F16.
  if (l.lwing) write_rows(ctx, list, kWingEdges);
  // Closes the list after the last table. It is reached in every case, even when none of the
  // components is present and no row was written.
  list.end();
}

}  // namespace tornev
