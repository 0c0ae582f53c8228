// The mid rows of a bulb side with a wing: the two sides of the wing-root
// slit, whose stations are fitted so that two of them land on the
// database stations of the root's leading and trailing edges (ibwgle,
// ibwgte), the stations between follow the wing's chordwise spacing (or
// the keel segment's when a keel is paneled), and those in front and
// behind join them smoothly.
#include <cmath>

#include "appendages/bulb_paneling/bulb_edges.hpp"
#include "shared/arc.hpp"
#include "shared/intrp.hpp"
#include "shared/messages.hpp"
#include "shared/vink.hpp"

namespace tornev::bulbpanel::edges {

Step Lines::wing_root(int k) {
  IConst& c = t_.iconst;
  const ISizes& s = t_.isizes;
  const int n = iobl_;
  const int jm = jmid_(k), jl = jmid2_(k);
  const int le = c.iiblwle(k), te = c.iiblwte(k);

  // Upper line: the blended stations and the root's ends on it.
  const std::span<float> arc = column(jm);
  blended(k);
  const float sle = arc[static_cast<std::size_t>(le - 1)], ste = arc[static_cast<std::size_t>(te - 1)];
  const auto tline = [&](int i) { return w_.tline(i); };

  // The nearest stations: for the leading edge the last of the nearest not
  // behind it, for the trailing edge the first of the nearest among those
  // not in front of the leading edge.
  int ile = 1, ite = 1;
  float dle = 1.0f, dte = 1.0f;
  for (int i = 1; i <= n; ++i) {
    if (std::fabs(tline(i) - sle) <= dle && tline(i) <= sle + 1.0e-6f) ile = i, dle = std::fabs(tline(i) - sle);
    if (std::fabs(tline(i) - ste) < dte && tline(i) >= sle - 1.0e-6f) ite = i, dte = std::fabs(tline(i) - ste);
  }
  // At least four stations where the grid allows, one more at each end at
  // most.
  if (ite - ile + 1 < 4) {
    if (ile <= 1) {
      if (ite < n) ++ite;
    } else {
      --ile;
      if (ite - ile + 1 < 4 && ite < n) ++ite;
    }
  }
  // Off the bulb's end stations when they lie far from the root's ends.
  if (ile == 1 && dle > (tline(2) - tline(1)) / 5.0f) ile = 2;
  if (ite == n && dte > (tline(n) - tline(n - 1)) / 5.0f) ite = n - 1;
  c.ibwgle(k) = ile;
  c.ibwgte(k) = ite;

  // A root that the stations cannot carry: fewer than two stations on it,
  // its ends not strictly inside the line and in order, or a station
  // spacing that the fit would divide by.
  const int nwr = ite - ile + 1, nwc = (s.iowg + 1) / 2;
  const bool fits = nwr >= 2 && nwc >= 2 && sle > 0.0f && ste < 1.0f && ste > sle && (ile == 1 || tline(ile) > 0.0f) &&
                    tline(ite) > tline(ile) && (ite == n || tline(ite) < 1.0f);
  if (!fits)
    return case_failed(t_.out, "(1x,2a,i2,a,2i5,2e13.5)", t_.case_name(),
                       ": error in bulbedge ... the wing root of side", k,
                       " cannot be fitted to the bulb's mid line: ile,ite,sle,ste=", ile, ite, sle, ste);

  // The root fitted into the stations, stretch by stretch.
  const auto tnew = [&](int i) -> float& { return w_.tnew(i); };
  for (int i = 1; i <= n; ++i) {
    if (i < ile)
      tnew(i) = (tline(i) / tline(ile)) * sle;
    else if (i == ile)
      tnew(i) = sle;
    else if (i <= ite)
      tnew(i) = sle + (ste - sle) * (tline(i) - tline(ile)) / (tline(ite) - tline(ile));
    else
      tnew(i) = ste + (1.0f - ste) * (tline(i) - tline(ite)) / (1.0f - tline(ite));
  }

  // The spacing along the root: the wing's chordwise law resampled to the
  // root's stations, or the keel segment's factors on the root's even
  // spacing.
  const std::span<float> cw = first(w_.c, nwr);
  if (!t_.logics.lkeel || s.iobls(2) == 0) {
    const std::span<float> wl = first(w_.v, nwc);
    shared::vinkiter(wl, 0.0f, 1.0f, t_.rclust.dsiwg.flat(1), t_.rclust.dsiwg.flat(2), shared::kTwoSided);
    const float wn = wl[static_cast<std::size_t>(nwc - 1)];
    for (int p = 1; p <= nwc; ++p) w_.a(p) = static_cast<float>(p - 1) / static_cast<float>(nwc - 1) * wn;
    for (int p = 1; p <= nwr; ++p) w_.b(p) = static_cast<float>(p - 1) / static_cast<float>(nwr - 1) * wn;
    shared::intrp1(first(w_.a, nwc), wl, first(w_.b, nwr), cw);
  } else {
    const float span = static_cast<float>(ite - ile), keel = static_cast<float>(s.iobls(2) - 1);
    shared::vinkiter(cw, 0.0f, 1.0f, keel * dsibl(5) / span, keel * dsibl(6) / span, shared::kTwoSided);
  }
  for (int p = 1; p <= nwr; ++p) tnew(ile + p - 1) = sle + (ste - sle) * cw[static_cast<std::size_t>(p - 1)];

  // In front of the root: a distribution from the nose spacing to the
  // root's first, taking over toward the leading edge.
  if (ile > 3) {
    const float dr = (tnew(ile + 1) - tnew(ile)) / sle;
    if (dr < sle / 2.0f) {
      const std::span<float> v = first(w_.v, ile);
      shared::vinkiter(v, 0.0f, 1.0f, (tnew(2) - tnew(1)) / sle, dr, shared::kTwoSided);
      for (int i = 2; i <= ile; ++i) {
        const float g = static_cast<float>(i - 1) / static_cast<float>(ile - 1);
        tnew(i) = sle * ((1.0f - g) * tnew(i) / sle + g * v[static_cast<std::size_t>(i - 1)]);
      }
    }
  }
  // Behind it: from the root's last spacing to the tail's, dominant next
  // to the trailing edge.
  if (n - ite > 2) {
    const int m = n - ite + 1;
    const float length = 1.0f - ste;
    const float dr = (tnew(ite) - tnew(ite - 1)) / length;
    if (dr < length / 2.0f) {
      const std::span<float> v = first(w_.v, m);
      shared::vinkiter(v, 0.0f, 1.0f, dr, (tnew(n) - tnew(n - 1)) / length, shared::kTwoSided);
      for (int i = ite; i <= n - 1; ++i) {
        const float g = 1.0f - static_cast<float>(i - ite) / static_cast<float>(m - 1);
        tnew(i) = ste + length * ((1.0f - g) * (tnew(i) - ste) / length + g * v[static_cast<std::size_t>(i - ite)]);
      }
    }
  }
  place(arc, jm, k, top_rows_, 1, first(w_.tnew, n));

  // Lower line: the same stations mapped stretch by stretch onto the column
  // below the slit.
  const std::span<float> arc2 = column(jl);
  const float sle2 = arc2[static_cast<std::size_t>(le - 1)], ste2 = arc2[static_cast<std::size_t>(te - 1)];
  for (int i = 1; i <= n; ++i) {
    if (i <= ile)
      w_.tlow(i) = (tnew(i) / sle) * sle2;
    else if (i <= ite)
      w_.tlow(i) = sle2 + (ste2 - sle2) * (tnew(i) - sle) / (ste - sle);
    else
      w_.tlow(i) = ste2 + (1.0f - ste2) * (tnew(i) - ste) / (1.0f - ste);
  }
  place(arc2, jl, k, top_rows_ + 1, 1, first(w_.tlow, n));
  return Step::done;
}

}  // namespace tornev::bulbpanel::edges
