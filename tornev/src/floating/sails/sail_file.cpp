// The sail-force file: free-format numbers in records that each follow one
// heading line, in the layout of the sail model. Every count is checked as
// soon as it is read, and the model-4 tables once they are complete, so
// that the evaluation never indexes past a table nor interpolates a curve
// it cannot fit.
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "floating/sails/sails.hpp"
#include "shared/file_start.hpp"
#include "shared/messages.hpp"

namespace tornev::sails {

namespace {

// A stop after one line of the sail-file checks.
template <class... A>
[[noreturn]] void refuse(State& t, std::string_view format, const A&... values) {
  shared::stop_with(t.out, format, values...);
}

// The speed-table count of models 1, 3 and 5: at most nsailm rows, and the
// two that an interpolation in speed needs.
void check_nsail(State& t, std::int32_t n) {
  if (n > nsailm) refuse(t, "(a,i5,a,i5)", " error in sailfm ... nsail=", n, " > nsailm=", nsailm);
  if (n < 2) refuse(t, "(a,i5,a,i5)", " error in sailfm ... nsail=", n, " < nsailmn=", 2);
}

// Models 1, 3 and 5: the head, the count and the speed rows, each row of
// `columns` values into those columns of the speed table.
void speed_rows(State& t, shared::RecordReader& in, std::initializer_list<int> columns) {
  Sails& s = t.sails;
  in.skip(2);
  in.read_free_items(s.sailhd(1), s.sailhd(2), s.sailhd(3));
  in.skip(1);
  in.read_free_items(s.nsail);
  check_nsail(t, s.nsail);
  in.skip(1);
  for (int i = 1; i <= s.nsail; ++i) {
    float row[8] = {};
    in.read_free(std::span<float>(row, columns.size()));
    int k = 0;
    for (int c : columns) s.spdtab(i, c) = row[k++];
  }
}

void model1(State& t, shared::RecordReader& in) {
  Sails& s = t.sails;
  speed_rows(t, in, {kColSpeed, kColMoment});
  in.skip(1);
  in.read_free_items(s.cysail);
  in.skip(1);
  in.read_free_items(s.cisail);
  // The deflection factors are optional: a file that ends before them
  // leaves what was not read at 0.
  try {
    in.skip(1);
    in.read_free_items(s.ckeel, s.crudr);
  } catch (const shared::InputError& e) {
    if (e.kind != shared::InputError::EndOfFile) throw;
  }
}

// A count of model 4 within 1..its limit, and at least the three points a
// curve with three-point end slopes needs where it is a curve's length.
void check_count(State& t, const char* name, std::int32_t n, const char* limit_name, int limit, int least) {
  if (n > limit) refuse(t, "(a,i2,a,i2)", std::string(" error in sailfm, ") + name + "=", n,
                        std::string(" > ") + limit_name + "=", limit);
  if (n < least) refuse(t, "(a,i5,a,i2)", std::string(" error in sailfm, ") + name + "=", n, " < ", least);
}

// The model-4 curves: every speed curve (with the zero-speed point that the
// evaluation puts before a block that starts above zero speed) of at least
// three points at strictly increasing speeds; the heel groups at strictly
// increasing heels and the yaw blocks at strictly increasing yaws, as their
// first rows give them; the heel table at strictly increasing heels.
void check_grid(State& t) {
  const Sails& s = t.sails;
  for (int k = 1; k <= s.nheel; ++k)
    for (int l = 1; l <= s.nyaw; ++l) {
      const int nb = k == 1 && l == 1 ? s.nup : s.nspd;
      const bool zero_point = s.sgrid(1, l, k, kGridSpeed) > 1e-6f;
      if (nb + (zero_point ? 1 : 0) < 3)
        refuse(t, "(a,2i3,a)", " error in sailfm, block (yaw,heel)=", l, k, " has fewer than 3 speeds");
      for (int r = 2; r <= nb; ++r)
        if (!(s.sgrid(r, l, k, kGridSpeed) > s.sgrid(r - 1, l, k, kGridSpeed)))
          refuse(t, "(a,2i3,a)", " error in sailfm, block (yaw,heel)=", l, k, " speeds not increasing");
    }
  for (int l = 1; l <= s.nyaw; ++l)
    for (int k = 2; k <= s.nheel; ++k)
      if (!(s.sgrid(1, l, k, kGridHeel) > s.sgrid(1, l, k - 1, kGridHeel)))
        refuse(t, "(a,i3,a)", " error in sailfm, yaw block", l, " heels of the heel groups not increasing");
  for (int k = 1; k <= s.nheel; ++k)
    for (int l = 2; l <= s.nyaw; ++l)
      if (!(s.sgrid(1, l, k, kGridYaw) > s.sgrid(1, l - 1, k, kGridYaw)))
        refuse(t, "(a,i3,a)", " error in sailfm, heel group", k, " yaws of the yaw blocks not increasing");
  for (int i = 2; i <= s.nhtab; ++i)
    if (!(s.htab(i, 1) > s.htab(i - 1, 1))) refuse(t, "(a)", " error in sailfm, heels of htab not increasing");
}

void model4(State& t, shared::RecordReader& in) {
  Sails& s = t.sails;
  in.skip(3);
  in.read_free_items(s.nhtab);
  check_count(t, "nhtab", s.nhtab, "nhtbmx", nhtbmx, 3);
  in.skip(1);
  for (int i = 1; i <= s.nhtab; ++i) in.read_free_items(s.htab(i, 1), s.htab(i, 2), s.htab(i, 3), s.htab(i, 4));
  in.skip(1);
  in.read_free_items(s.clin(1), s.clin(2), s.clin(3));
  in.skip(1);
  in.read_free_items(s.cquad(1), s.cquad(2), s.cquad(3), s.cquad(4), s.cquad(5), s.cquad(6));
  in.skip(1);
  in.read_free_items(s.nup, s.nspd, s.nyaw, s.nheel);
  check_count(t, "nup", s.nup, "nspdmx", nspdmx, 1);
  check_count(t, "nspd", s.nspd, "nspdmx", nspdmx, 1);
  check_count(t, "nyaw", s.nyaw, "nyawmx", nyawmx, 3);
  check_count(t, "nheel", s.nheel, "nhlmx", nhlmx, 3);
  in.skip(1);
  for (int k = 1; k <= s.nheel; ++k)
    for (int l = 1; l <= s.nyaw; ++l) {
      const int nb = k == 1 && l == 1 ? s.nup : s.nspd;
      for (int r = 1; r <= nb; ++r) {
        float v[7];
        in.read_free(v);
        for (int q = 1; q <= 7; ++q) s.sgrid(r, l, k, q) = v[q - 1];
      }
    }
  check_grid(t);
}

}  // namespace

void read_sail_file(State& t, int model) {
  const std::string name(t.charvs.salfil.trimmed());
  // A regular file only: a device or a pipe named here might never end.
  shared::FileStart file = shared::read_file_start(name, std::numeric_limits<std::size_t>::max());
  if (file.status == shared::FileStart::not_regular)
    shared::stop_with_line(t.out, " error in sailfm ... sail force file " + name + " is not a regular file");
  if (file.status != shared::FileStart::ok)
    shared::stop_with_line(t.out, " error in sailfm ... cannot open sail force file " + name);
  shared::RecordReader in(std::move(file.text), name);
  switch (model) {
    case 1:
      model1(t, in);
      break;
    case 3:
      speed_rows(t, in, {kColSpeed, kColPitch, kColVertical});
      break;
    case 4:
      model4(t, in);
      break;
    case 5:
      speed_rows(t, in, {kColSpeed, kColPitch, kColVertical, kColHeel, kColYaw, kColRudder, kColKeel});
      break;
    default:
      break;
  }
}

}  // namespace tornev::sails
