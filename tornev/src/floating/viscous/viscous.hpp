// The viscous strip loads: the skin-friction and form-factor laws, the
// chordwise sections of a foil and their strip sums over its panels, and
// the bulb's equivalent diameter.
#pragma once

#include <span>
#include <string_view>

#include "shared/array.hpp"
#include "shared/grid.hpp"
#include "shared/surface.hpp"
#include "state.hpp"

namespace tornev::viscous {

// The speed and the fluid of the laws.
struct Flow {
  float uboat = 0, density = 0, viscosity = 0;
};

// A component's laws: friction law jcf (0 to 8) and form-factor law jff (0
// to 4), with the given coefficient of friction law 0 and the given form
// factor of form-factor law 0.
struct Laws {
  int jcf = 0, jff = 0;
  float cfin = 0, ffin = 0;
};

inline constexpr int kFrictionLaws = 8;     // the largest friction law number
inline constexpr int kFormFactorLaws = 4;   // the largest form-factor law number

struct Coefficients {
  float cf = 0, ff = 0, cd = 0;
};

// The coefficients of one strip of Reynolds length xwet and thickness ratio
// tonc. Below the speed, density, viscosity or length bounds every law but
// law 0 gives cf = cd = 0 (laws 5 and 6 with their turbulent form factor).
// A negative thickness ratio counts as 0, and the logarithmic lines are
// held at their values at Re = 10 (laws 2 and 4) and Re = 1000 (law 8)
// below those Reynolds numbers, so that no law meets its pole.
Coefficients skin_friction(const Flow& flow, const Laws& laws, float xwet, float tonc);

// skin_friction for every strip k = 1..n of the arrays.
struct Strips {
  shared::View1<const float> xwet, tonc;
  shared::View1<float> cf, ff, cd;
};
void skinfric(const Flow& flow, const Laws& laws, const Strips& s, int nstrip);

// ------------------------------------------------------------ foil sections

inline constexpr int kSections = 101;

// The scratch of a foil's sections (names as in the strip sums below).
struct FoilSections {
  shared::Grid local;                                // xloc, yloc, zloc: i x j
  shared::View2<float> xcp, ycp, zcp;                // (i - 1) x (j - 1)
  shared::View1<float> ysp;                          // nsec stations
  shared::View2<float> xsec, zsec;                   // i x nsec
  shared::View1<float> chord, tonc, sw2c;            // nsec
};

// The foil network (i around the section from one trailing edge over the
// leading edge at (i + 1)/2 to the other, j along the span) and its panel
// centroids cut into nsec chordwise sections at evenly spaced stations
// along the span, in the frame of the yawed inflow rolled into the foil's
// mean plane. Degenerate input (a plane of no normal, equal stations, a
// section of no chord or no extent in x) gives finite values; a section
// whose faces are numbered the other way round keeps its thickness.
void foilsect(shared::ConstGrid foil, const shared::ConstGrid& centroids, float alp, const FoilSections& s, int nsec);

// ------------------------------------------------------------ strip sums

// The panels of a foil: centroids, areas and spanwise stations ycp.
struct FoilPanels {
  shared::View2<const float> xc, yc, zc, area, ycp;
  int mi = 0, mj = 0;
};

// The section values along the span.
struct SectionValues {
  shared::View1<const float> ysp, cf, ff, cd, sw2c;
  int nsec = 0;
};

struct StripSums {
  float cf = 0, ff = 0, cd = 0;  // means weighted by the equivalent flat-plate areas
  ForceSet loads{};              // drag force along the inflow and its moment
  float area = 0;                // total panel area
  float flat = 0;                // sum of the equivalent flat-plate areas area / sw2c
};

// Every panel takes the section values at its station, linearly between
// the two sections around it; its drag acts along the yawed inflow on its
// equivalent flat-plate area. Equal stations take the mean of their two
// sections; a panel whose perimeter ratio is not positive adds its area
// and no drag.
StripSums foilstrp(const FoilPanels& p, const SectionValues& v, float alp, float uboat, float density,
                   const shared::Point& ref);

// ------------------------------------------------------------ bulb

// Scratch of bldiam: eight vectors of ni and three arrays of ni x nj.
struct DiameterScratch {
  shared::View1<float> xcol, ycol, zcol, scol, xsta, ysta, zsta, ssta;
  shared::View2<float> xnew, ynew, znew;
};

// The diameter of the circle of the largest cross-section area of the
// bulb re-sampled at common x stations. A j-line whose ends share their x
// has no place in the station mean; with no other j-line the stations are
// evenly spaced over the common range.
float bldiam(const State& t, shared::ConstGrid bulb, const DiameterScratch& s);

}  // namespace tornev::viscous
