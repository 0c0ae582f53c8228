/*
 * Narrows a foil range and a mesh range to the parts whose bounding boxes come within btol of each
 * other, flagging the candidates with 1 and the rest with 0. Mesh panels are tested against the
 * whole foil box first; foil segments are then tested against the box of the narrowed mesh, so the
 * order matters. Overlapping boxes do not prove an intersection.
 */
#include <algorithm>

#include "floating/placement/trim.hpp"

namespace tornev::placement {

namespace {

struct Box {
  float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  bool empty = true;

  void add(float x, float y, float z) {
    const float v[3] = {x, y, z};
    for (int c = 0; c < 3; ++c) {
      lo[c] = empty ? v[c] : std::min(lo[c], v[c]);
      hi[c] = empty ? v[c] : std::max(hi[c], v[c]);
    }
    empty = false;
  }
  void add(const shared::ConstGrid& g, int i, int j) { add(g.x(i, j), g.y(i, j), g.z(i, j)); }
  // In each coordinate this box reaches the other widened by btol.
  bool meets(const Box& o, float btol) const {
    // An empty box still holds zeros, which would otherwise act as a point at the origin.
    if (empty || o.empty) return false;
    for (int c = 0; c < 3; ++c)
      if (!(hi[c] >= o.lo[c] - btol && lo[c] <= o.hi[c] + btol)) return false;
    return true;
  }
};

// The smallest and largest indices flagged so far.
struct Flagged {
  IndexRange r;
  bool any = false;

  void add(int i, int j) {
    r = any ? IndexRange{std::min(r.i1, i), std::max(r.i2, i), std::min(r.j1, j), std::max(r.j2, j)}
            : IndexRange{i, i, j, j};
    any = true;
  }
};

}  // namespace

void intlim(shared::ConstGrid foil, shared::View2<float> nflgf, shared::ConstGrid mesh, shared::View2<float> nflgh,
            IndexRange& fr, IndexRange& mr, float btol) {
  Box fbox;
  for (int j = fr.j1; j <= fr.j2; ++j)
    for (int i = fr.i1; i <= fr.i2; ++i) fbox.add(foil, i, j);

  Flagged panels;
  for (int jt = mr.j1; jt <= mr.j2 - 1; ++jt)
    for (int it = mr.i1; it <= mr.i2 - 1; ++it) {
      Box p;
      p.add(mesh, it, jt);
      p.add(mesh, it + 1, jt);
      p.add(mesh, it, jt + 1);
      p.add(mesh, it + 1, jt + 1);
      const bool hit = p.meets(fbox, btol);
      nflgh(it, jt) = hit ? 1.0f : 0.0f;
      if (hit) panels.add(it, jt);
    }
  // Panel indices become point indices: hits in columns 4 to 6 need points 4 to 7. Without a hit
  // the range stays as passed in.
  if (panels.any) mr = {panels.r.i1, panels.r.i2 + 1, panels.r.j1, panels.r.j2 + 1};

  Box mbox;
  for (int jt = mr.j1; jt <= mr.j2; ++jt)
    for (int it = mr.i1; it <= mr.i2; ++it) mbox.add(mesh, it, jt);

  Flagged segments;
  for (int j = fr.j1; j <= fr.j2; ++j)
    for (int i = fr.i1; i <= fr.i2 - 1; ++i) {
      Box s;
      s.add(foil, i, j);
      s.add(foil, i + 1, j);
      const bool hit = s.meets(mbox, btol);
      nflgf(i, j) = hit ? 1.0f : 0.0f;
      if (hit) segments.add(i, j);
    }
  // Segments run along i only, so i2 gains the end point while j2 stays the last flagged section.
  if (segments.any) fr = {segments.r.i1, segments.r.i2 + 1, segments.r.j1, segments.r.j2};
}

}  // namespace tornev::placement
