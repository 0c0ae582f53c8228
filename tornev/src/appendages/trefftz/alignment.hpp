// The alignment of the foils' span stations in the Trefftz plane, as
// functions of their station coordinates alone: one real per span station,
// 1 at the root, rising to the tip. The rudder's stations follow the
// keel's, mapped onto the rudder's own span, with one keel station moved
// onto the rudder's tip or one rudder station onto the keel's; the
// forward rudder follows the keel in the same way. Every division here is
// by the difference of two stations, so the stations must rise strictly
// (rises_strictly), and no alignment may leave a foil a single station.
#pragma once

#include "shared/array.hpp"

namespace tornev::trefftz {

using Stations = shared::View1<float>;
using ConstStations = shared::View1<const float>;

// The first station j (1 <= j <= n - 1) at which s(j + 1) <= s(j); 0 when
// the n stations rise strictly. n < 2 counts as not rising at station 1.
int not_rising(ConstStations s, int n);

// The first j from 1 to n - 1 for which the midpoint (s(j) + s(j + 1))·0.5
// lies strictly beyond tip; 0 when there is none (also when n < 2).
int first_midpoint_beyond(ConstStations s, int n, float tip);

// Station m of s(1..n) moved onto target, the others by the smooth weight
// 3t² - 2t³ of their fractional position between their end (1 or n) and
// m; s(1) and s(n) keep their values. 1 < m < n.
void blend(Stations s, int n, int m, float target);
// Whether the stations blend leaves would still rise strictly; s is not
// changed.
bool blend_rises(ConstStations s, int n, int m, float target);

// Stations a(1..m) mapped linearly onto the span from b1 to bt, into
// b(1..m): b(j) = (a(j) - a(1))/(a(m) - a(1))·(bt - b1) + b1.
void map_onto(ConstStations a, int m, Stations b, float b1, float bt);

// Station j of an edge line redistributed along a working station set
// w(1..n): the place at the fraction t = (w(j) - w(1))/(w(n) - w(1)) of
// the line's span from line(1) to line(tip). Written back for j = 1..n in
// turn (tip >= n), the line keeps its root and takes its tip value at n.
float redistributed(ConstStations line, int tip, ConstStations w, int n, int j);

// The keel and rudder tip alignment: k(1..jokl) and r(1..jord) on entry,
// the new stations and counts on return when aligned. The case found
// names the message of a failure: the rudder's tip inside the keel's span
// (inboard, index = jrudr), beyond it (outboard, index = jkeel) or at it
// (coincident). Inboard, the keel station jrudr nearest the rudder's tip
// moves onto it and the rudder takes the keel's stations up to there; a
// rudder of fewer stations than jrudr takes keel station jord instead
// (index = jord), the keel's stations beyond it closing up toward its tip.
// too_few: the rudder has fewer stations than the case needs (index:
// jrudr, where the keel's stations would not rise after closing up, or the
// keel's count); one_station: the case would leave a foil one station
// (index 1).
struct TipAlignment {
  enum class Case { inboard, coincident, outboard } kase = Case::coincident;
  enum class Outcome { aligned, too_few, one_station } outcome = Outcome::aligned;
  int index = 0;
};
TipAlignment align_tips(Stations k, int& jokl, Stations r, int& jord);

// The forward rudder's stations f(1..jofr) fitted to the keel's k(1..jokl):
// inboard (its tip inside the keel's span, index = jfrud, the keel station
// nearest it) it takes the keel's stations up to jfrud, else (coincident)
// all of them, each mapped onto its own span. deeper: a midpoint of its
// stations lies beyond the keel's tip; too_few (fewer stations than jfrud
// or, coincident, than the keel's; index jfrud or jokl) and one_station as
// for the tip alignment. Unlike the rudder's, the keel's stations are not
// moved for it (the rudder follows them), so a forward rudder short of
// stations cannot follow them.
struct FrudFit {
  enum class Case { inboard, coincident } kase = Case::coincident;
  enum class Outcome { fitted, deeper, too_few, one_station } outcome = FrudFit::Outcome::fitted;
  int index = 0;
};
FrudFit fit_frud(ConstStations k, int jokl, Stations f, int& jofr);

}  // namespace tornev::trefftz
