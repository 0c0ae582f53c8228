// The parts of the sample yacht: its canoe body, its foils as ruled
// surfaces between a root and a tip section, and its bulb, shared by the
// network writers and the design hydrostatics.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "boats/yacht.hpp"

namespace boats {

// Half-thickness of the NACA four-digit section of thickness ratio t at the
// chord fraction f, with the closed trailing edge (0 at f = 0 and f = 1).
double naca_half_thickness(double t, double f);

// n fractions from 0 to 1, closer together at both ends.
std::vector<double> cosine_spacing(int n);

class CanoeBody {
 public:
  explicit CanoeBody(const YachtDesign& d) : d_(d) {}
  // The starboard point of station s (0 stem, 1 transom) at the girth angle
  // theta (0 at the deck edge, pi/2 on the keel line). Each section is a
  // superellipse quadrant from the deck edge down to the keel line, its x
  // moving from the deck edge's to the keel line's in proportion to depth,
  // which rakes the stem and leaves the transom vertical.
  Vec3 point(double s, double theta) const;
  // Depth of the keel line at x; -infinity where the keel line does not
  // reach (ahead of the forefoot, behind the transom).
  double keel_depth(double x) const;
  // Half-breadth of the section of station s at the design waterline
  // (0 where it does not reach the waterline).
  double waterline_half_breadth(double s) const;
  double waterline_bow_x() const;  // where the stem crosses the waterline
  double waterline_stern_x() const;

  Network network(int imax, int jmax) const;

 private:
  double deck_y(double s) const;
  double keel_y(double s) const;
  double keel_x(double s) const;
  double half_beam(double s) const;
  double exponent(double s) const;

  YachtDesign d_;
};

// A foil between a root and a tip section: its chord surface runs straight
// from the root's point to the tip's at each chord fraction, and its faces
// stand off it along a fixed direction by the half-thickness, which also
// varies linearly along the span; a closed tip takes the thickness to 0
// over the last span interval.
struct RuledFoil {
  std::function<Vec3(double)> root, tip;          // chord-surface points at the chord fraction
  std::function<double(double)> root_h, tip_h;    // half-thicknesses there
  Vec3 normal;                 // towards the second face (starboard, or the wing's upper face)
  std::vector<double> chord;   // fractions, leading edge (0) to trailing edge (1)
  std::vector<double> span;    // fractions, root (0) to tip (1)
  bool closed_tip = false;

  Vec3 chord_point(double f, double s) const { return lerp(root(f), tip(f), s); }
  double half_thickness(double f, double s) const;
  // Point i around the section (1: first face's trailing edge, (imax+1)/2
  // the leading edge, imax the second face's trailing edge) on span line k.
  Vec3 point(int i, int k) const;
  int imax() const { return 2 * static_cast<int>(chord.size()) - 1; }
};

// Volume and centroid of a foil's solid outside the canoe body (all of it
// for a null body).
Solid foil_volume(const RuledFoil& f, const CanoeBody* body);

// Span fraction where the chord surface at chord fraction f leaves the
// canoe body through its keel line (0 when the root already lies outside).
double span_at_hull(const RuledFoil& f, const CanoeBody& body, double chord);

// The lead bulb: radius of its section along x, centred on y = axis.
class Bulb {
 public:
  explicit Bulb(const YachtDesign& d);
  double radius(double x) const;
  double axis() const { return axis_; }
  double nose() const { return nose_; }
  double tail() const { return nose_ + length_; }
  Solid volume() const;

 private:
  double nose_, length_, half_diameter_, axis_;
};

struct YachtFoils {
  RuledFoil keel, wing, rudder, forward_rudder;  // the wing to starboard
};
YachtFoils yacht_foils(const YachtDesign& d, const YachtSizes& n, const Bulb& bulb);

Network foil_network(const std::string& description, const RuledFoil& f);
// Both wings: the port wing the starboard one mirrored in the centreplane.
Network wing_network(const std::string& description, const RuledFoil& starboard);
// The bulb, its slits taking the keel's tip section and the wing roots
// along the same stations.
BulbJunction bulb_junction(const YachtSizes& n);
Network bulb_network(const YachtSizes& n, const Bulb& bulb, const YachtFoils& foils);

}  // namespace boats
