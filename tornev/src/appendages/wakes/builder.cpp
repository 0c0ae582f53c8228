// One wake builder at work: its entry line, the cant and bulb flag of its
// maps, the maps with the status of every call tested, the guarded
// divisions and the failure line; and the run of a builder, which puts
// the bulb flag and the cant back on every return.
#include <cmath>

#include "shared/messages.hpp"
#include "appendages/wakes/wakes.hpp"

namespace tornev::trailing {

namespace {

// The bulb flag and the cant as the tables hold them between steps.
struct Restore {
  Job& job;
  ~Restore() {
    job.t.logics.lbulb = job.t.logics.lbulbi;
    job.t.rcants.cantcr = 0.0f;
    job.maps.lbulb = job.t.logics.lbulbi;
    job.maps.cantcr = 0.0f;
  }
};

}  // namespace

Step run(Job& job, BuilderFn build) {
  const Restore restore{job};
  try {
    build(job);
  } catch (const Failed&) {
    return Step::failed;
  }
  return Step::done;
}

Builder::Builder(Job& job, std::string_view n, std::string_view entry, float c) : t(job.t), maps(job.maps), name(n) {
  t.out.line(entry);
  cant(c);
}

void Builder::cant(float c) {
  maps.cantcr = c;
  t.rcants.cantcr = c;
}

void Builder::without_bulb() {
  maps.lbulb = false;
  t.logics.lbulb = false;
}

void Builder::check(Step s) const {
  // The map printed its lines.
  if (s == Step::done) return;
  throw Failed{};
}

void Builder::map(float x, float up, float dn, float& y, float& z) const {
  check(maps::yofxypp(maps, View1<const float>(&x, 1), View1<float>(&y, 1), View1<float>(&z, 1),
                      View1<const float>(&up, 1), View1<const float>(&dn, 1), 1));
}

void Builder::locate(Vec3 p, float& up, float& dn) const {
  check(maps::yppofxy(maps, View1<const float>(&p.x, 1), View1<const float>(&p.y, 1),
                      View1<const float>(&p.z, 1), View1<float>(&up, 1), View1<float>(&dn, 1), 1));
}

void Builder::map_all(View1<const float> x, View1<float> y, View1<float> z, View1<const float> up,
                   View1<const float> dn, int n) const {
  check(maps::yofxypp(maps, x, y, z, up, dn, n));
}

void Builder::locate_all(View1<const float> x, View1<const float> y, View1<const float> z, View1<float> up,
                      View1<float> dn, int n) const {
  check(maps::yppofxy(maps, x, y, z, up, dn, n));
}

float Builder::up_of(float dn) const {
  float up = 0.0f;
  check(maps::yppupdn(maps, up, dn, 1));
  return up;
}

float Builder::divisor(float d, std::string_view what) const {
  if (d == 0.0f || !std::isfinite(d)) fail(std::string(what));
  return d;
}

void Builder::fail(const std::string& text) const {
  t.out.write("(1x,5a)", t.case_name(), ": error in ", name, " ... ", text);
  throw Failed{};
}

}  // namespace tornev::trailing
