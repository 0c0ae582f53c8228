// The hull's freeboard extension: every i-line of the database continued
// beyond both ends of its girth by ne new j-lines up to a common height
// above the water. Where every end line rises towards its end, the new
// lines leave it with its own slopes dx/dy and dz/dy and stand vertical at
// the top (second-order fit); otherwise they rise straight up above the
// end point (zeroth-order fit).
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "floating/networks/networks.hpp"
#include "shared/messages.hpp"
#include "shared/vink.hpp"

namespace tornev {

namespace {

// One end of the girth: the columns of its end line and of the line next
// to it, and where its k-th new line goes.
struct End {
  int end_line, next_line;
  int first_new, step;  // new line k at first_new + step*(k - 1), line 1 outermost
};

// The per-line tables of one end: distances along the end line to the
// neighbouring lines' end points, and the slopes of the last edge.
struct EndTables {
  std::vector<float> dprev, dnext, ax, az;
  explicit EndTables(int ni) : dprev(ni + 1), dnext(ni + 1), ax(ni + 1), az(ni + 1) {}
};

class Extension {
 public:
  Extension(State& t, shared::Grid g, int ne, shared::View1<float> s)
      : t_(t), g_(g), ni_(g.imax), nj_(g.jmax), ne_(ne), s_(s),
        ends_{End{ne + 1, ne + 2, 1, 1}, End{g.jmax - ne, g.jmax - ne - 1, g.jmax, -1}},
        tables_{EndTables(g.imax), EndTables(g.imax)} {}

  void run() {
    if (ni_ < 2)
      shared::stop_with(t_.out, "(a,i5)", " error in hextnd: the hull database needs two i-lines or more, iihl =",
                        ni_);
    make_room();
    const float ytop = target_height();
    for (int e = 0; e < 2; ++e) distances(e);
    float dmean = 0;
    if (rising(dmean)) {
      for (int e = 0; e < 2; ++e) curved_lines(e, dmean, ytop);
      report("second-order", ytop, dmean);
      return;
    }
    dmean = mean_step_zeroth();
    for (int e = 0; e < 2; ++e) straight_lines(e, dmean, ytop);
    report("zeroth-order", ytop, dmean);
  }

 private:
  float x(int i, int j) const { return g_.x(i, j); }
  float y(int i, int j) const { return g_.y(i, j); }
  float z(int i, int j) const { return g_.z(i, j); }

  // The network as read moves ne columns on, the last column first.
  void make_room() {
    const int nr = nj_ - 2 * ne_;
    for (int j = nr; j >= 1; --j)
      for (int i = 1; i <= ni_; ++i) {
        g_.x(i, j + ne_) = g_.x(i, j);
        g_.y(i, j + ne_) = g_.y(i, j);
        g_.z(i, j + ne_) = g_.z(i, j);
      }
  }

  // Above y = 0 by the larger of a sixth of the extent in x and a third of
  // the extent in z.
  float target_height() const {
    float xmin = x(1, ne_ + 1), xmax = xmin, zmin = z(1, ne_ + 1), zmax = zmin;
    for (int j = ne_ + 1; j <= nj_ - ne_; ++j)
      for (int i = 1; i <= ni_; ++i) {
        xmin = std::min(xmin, x(i, j));
        xmax = std::max(xmax, x(i, j));
        zmin = std::min(zmin, z(i, j));
        zmax = std::max(zmax, z(i, j));
      }
    return 0.0f - (4.0f / 3.0f) * std::max((xmax - xmin) / 8.0f, (zmax - zmin) / 2.0f / 2.0f);
  }

  float end_distance(const End& e, int i1, int i2) const {
    const float dx = x(i2, e.end_line) - x(i1, e.end_line);
    const float dy = y(i2, e.end_line) - y(i1, e.end_line);
    const float dz = z(i2, e.end_line) - z(i1, e.end_line);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  }

  void distances(int k) {
    const End& e = ends_[k];
    EndTables& d = tables_[k];
    for (int i = 1; i <= ni_; ++i) {
      d.dprev[i] = i == 1 ? 0.0f : end_distance(e, i - 1, i);
      d.dnext[i] = i == ni_ ? 0.0f : end_distance(e, i, i + 1);
    }
  }

  // The survey of the second-order fit: every line must rise towards its
  // end; the mean first step in y, each line weighted by its distances to
  // its neighbours along the end line.
  bool rising(float& dmean) {
    float w_sum = 0, d_sum = 0;
    for (int k = 0; k < 2; ++k) {
      const End& e = ends_[k];
      EndTables& d = tables_[k];
      for (int i = 1; i <= ni_; ++i) {
        const float x1 = x(i, e.end_line), y1 = y(i, e.end_line), z1 = z(i, e.end_line);
        const float x2 = x(i, e.next_line), y2 = y(i, e.next_line), z2 = z(i, e.next_line);
        if (!(2.0f * y1 - y2 < y1)) return false;
        d.ax[i] = (x1 - x2) / (y1 - y2);
        d.az[i] = (z1 - z2) / (y1 - y2);
        const float w = d.dprev[i] + d.dnext[i];
        w_sum += w;
        d_sum += (y2 - y1) * w;
      }
    }
    dmean = mean(d_sum, w_sum);
    return true;
  }

  // The same mean with the step of a falling line taken as 0.
  float mean_step_zeroth() const {
    float w_sum = 0, d_sum = 0;
    for (int k = 0; k < 2; ++k) {
      const End& e = ends_[k];
      const EndTables& d = tables_[k];
      for (int i = 1; i <= ni_; ++i) {
        const float y1 = y(i, e.end_line), y2 = y(i, e.next_line);
        const float w = d.dprev[i] + d.dnext[i];
        w_sum += w;
        d_sum += (y1 - std::min(2.0f * y1 - y2, y1)) * w;
      }
    }
    return mean(d_sum, w_sum);
  }

  float mean(float d_sum, float w_sum) const {
    if (!(w_sum > 0.0f))
      shared::stop_with_line(t_.out, " error in hextnd: the end points of the hull's upper edges all coincide");
    return d_sum / w_sum;
  }

  // The top of line i: the target height, or 3*dmean above its end point
  // where that lies higher. The height to fill must be positive.
  float top_of(int i, float y1, float dmean, float ytop) const {
    const float yend = std::min(y1 - 3.0f * dmean, ytop);
    if (!(y1 - yend > 0.0f))
      shared::stop_with(t_.out, "(a,i5)", " error in hextnd: no height to extend the hull above its edge at i =", i);
    return yend;
  }

  void heights(float yend, float y1, float spacing) {
    shared::vinkiter(std::span<float>(s_.data(), static_cast<std::size_t>(ne_ + 1)), yend, y1, 0.0f, spacing,
                     shared::kClusteredLast);
  }

  void curved_lines(int k, float dmean, float ytop) {
    const End& e = ends_[k];
    const EndTables& d = tables_[k];
    for (int i = 1; i <= ni_; ++i) {
      const float x1 = x(i, e.end_line), y1 = y(i, e.end_line), z1 = z(i, e.end_line);
      const float y2 = y(i, e.next_line);
      const float yend = top_of(i, y1, dmean, ytop);
      const float h = y1 - yend;
      heights(yend, y1, std::min(y2 - y1, h / 3.0f));
      // The neighbours' slopes interpolated to an inner line replace its
      // own when its own is the steeper in x.
      float a = d.ax[i], c = d.az[i];
      const float wsum = d.dprev[i] + d.dnext[i];
      if (i > 1 && i < ni_ && wsum > 0.0f) {
        const float axn = (d.dprev[i] * d.ax[i + 1] + d.dnext[i] * d.ax[i - 1]) / wsum;
        const float azn = (d.dprev[i] * d.az[i + 1] + d.dnext[i] * d.az[i - 1]) / wsum;
        if (std::abs(d.ax[i]) > std::abs(axn)) {
          a = axn;
          c = azn;
        }
      }
      const float H = yend - y1;
      for (int n = 1; n <= ne_; ++n) {
        const float tk = s_(n) - y1;
        const int j = e.first_new + e.step * (n - 1);
        g_.x(i, j) = x1 + a * tk - a * tk * tk / (2.0f * H);
        g_.y(i, j) = s_(n);
        g_.z(i, j) = z1 + c * tk - c * tk * tk / (2.0f * H);
      }
    }
  }

  void straight_lines(int k, float dmean, float ytop) {
    const End& e = ends_[k];
    for (int i = 1; i <= ni_; ++i) {
      const float x1 = x(i, e.end_line), y1 = y(i, e.end_line), z1 = z(i, e.end_line);
      const float yend = top_of(i, y1, dmean, ytop);
      heights(yend, y1, (y1 - yend) / static_cast<float>(ne_));
      for (int n = 1; n <= ne_; ++n) {
        const int j = e.first_new + e.step * (n - 1);
        g_.x(i, j) = x1;
        g_.y(i, j) = s_(n);
        g_.z(i, j) = z1;
      }
    }
  }

  void report(const char* fit, float ytop, float dmean) {
    t_.out.line();
    t_.out.write("(a)", std::string("successfuly extended hull upwards, with ") + fit + " fit");
    t_.out.write("(a,e16.8,a,e16.8,a)", "to y = ", ytop, " (and at least by delta-y = ", -3.0f * dmean, ")");
  }

  State& t_;
  shared::Grid g_;
  int ni_, nj_, ne_;
  shared::View1<float> s_;
  End ends_[2];
  EndTables tables_[2];
};

}  // namespace

void hextnd(State& t, shared::Grid g, int ne, shared::View1<float> s) { Extension(t, g, ne, s).run(); }

}  // namespace tornev
