/*
 * Turns tables of member and work-array pointers into array views, so the same code can serve each
 * foil and each body. A caller picks a table and passes it with the State to foil_arrays or
 * body_arrays, which read the current sizes and lay views over the work array; results written
 * through those views land in the State. The splitting functions then copy a grid into two faces
 * or halves. For bodies, panel_columns gives the column ranges to panel and the seams between
 * them, which panel_band and clear_panel_row can fill and zero.
 */
#include "placement/foils.hpp"

namespace tornev::placement {

namespace p = ptr;

// The entries are matched to FoilNames by position alone. Most neighbours share the type Pointer,
// so two swapped entries would still compile and quietly exchange their arrays; keep the order of
// the struct here and in the tables below.
const FoilNames kFrudFoil{
    "frud",     &Logics::lfrud, &RConst::hngfr0, &RConst::hngfr, &ISizes::iifr, &ISizes::jifr, &ISizes::iofr,
    &ISizes::jofr,
    p::mxifdb,  p::myifdb,      p::mzifdb,       p::mxtfdb,      p::mytfdb,     p::mztfdb,     p::mxcfdb,
    p::mycfdb,  p::mzcfdb,      p::mfxct,        p::mfyct,       p::mfzct,      p::mfxnt,      p::mfynt,
    p::mfznt,   p::mfxcc,       p::mfycc,        p::mfzcc,       p::mfxnc,      p::mfync,      p::mfznc,
    p::mfarea,  p::mxtfr,       p::mytfr,        p::mztfr,       p::mxcfr,      p::mycfr,      p::mzcfr,
    p::mfhf,    p::metfhf,      p::mxsihf,       p::metahf,      p::mxhf,       p::myhf,       p::mzhf,
    p::mxhft,   p::myhft,       p::mzhft,        p::mxshft,      p::methft,     p::mtfr,       p::mxhfc,
    p::myhfc,   p::mzhfc,       &ISizes::idfcut, &ISizes::nfcut, &RCants::frud, &RWght::frud};

const FoilNames kKeelFoil{
    "keel",     &Logics::lkeel, &RConst::hngkl0, &RConst::hngkl, &ISizes::iikl, &ISizes::jikl, &ISizes::iokl,
    &ISizes::jokl,
    p::mxikdb,  p::myikdb,      p::mzikdb,       p::mxtkdb,      p::mytkdb,     p::mztkdb,     p::mxckdb,
    p::myckdb,  p::mzckdb,      p::mkxct,        p::mkyct,       p::mkzct,      p::mkxnt,      p::mkynt,
    p::mkznt,   p::mkxcc,       p::mkycc,        p::mkzcc,       p::mkxnc,      p::mkync,      p::mkznc,
    p::mkarea,  p::mxtkl,       p::mytkl,        p::mztkl,       p::mxckl,      p::myckl,      p::mzckl,
    p::mfhk,    p::metkhk,      p::mxsihk,       p::metahk,      p::mxhk,       p::myhk,       p::mzhk,
    p::mxhkt,   p::myhkt,       p::mzhkt,        p::mxshkt,      p::methkt,     p::mtkl,       p::mxhkc,
    p::myhkc,   p::mzhkc,       &ISizes::idkcut, &ISizes::nkcut, &RCants::keel, &RWght::keel};

const FoilNames kRudrFoil{
    "rudr",     &Logics::lrudr, &RConst::hngrd0, &RConst::hngrd, &ISizes::iird, &ISizes::jird, &ISizes::iord,
    &ISizes::jord,
    p::mxirdb,  p::myirdb,      p::mzirdb,       p::mxtrdb,      p::mytrdb,     p::mztrdb,     p::mxcrdb,
    p::mycrdb,  p::mzcrdb,      p::mrxct,        p::mryct,       p::mrzct,      p::mrxnt,      p::mrynt,
    p::mrznt,   p::mrxcc,       p::mrycc,        p::mrzcc,       p::mrxnc,      p::mrync,      p::mrznc,
    p::mrarea,  p::mxtrd,       p::mytrd,        p::mztrd,       p::mxcrd,      p::mycrd,      p::mzcrd,
    p::mfhr,    p::metrhr,      p::mxsihr,       p::metahr,      p::mxhr,       p::myhr,       p::mzhr,
    p::mxhrt,   p::myhrt,       p::mzhrt,        p::mxshrt,      p::methrt,     p::mtrd,       p::mxhrc,
    p::myhrc,   p::mzhrc,       &ISizes::idrcut, &ISizes::nrcut, &RCants::rudr, &RWght::rudr};

const BodyNames kBulbBody{"bulb",    &Logics::lbulb, &ISizes::iibl, &ISizes::jibl, false,    p::mxibdb, p::myibdb,
                      p::mzibdb, p::mxtbdb,      p::mytbdb,     p::mztbdb,     p::mxcbdb, p::mycbdb, p::mzcbdb,
                      p::mbxct,  p::mbyct,       p::mbzct,      p::mbxnt,      p::mbynt,  p::mbznt,  p::mbxcc,
                      p::mbycc,  p::mbzcc,       p::mbxnc,      p::mbync,      p::mbznc,  p::mbarea, p::mxtbl,
                      p::mytbl,  p::mztbl,       p::mxcbl,      p::mycbl,      p::mzcbl};

// The flag true makes panel_columns and split_halves treat the rows as two separate halves; the
// bulb's false keeps one girth with a shared middle row.
const BodyNames kWingBody{"wing",    &Logics::lwing, &ISizes::iiwg, &ISizes::jiwg, true,     p::mxiwdb, p::myiwdb,
                      p::mziwdb, p::mxtwdb,      p::mytwdb,     p::mztwdb,     p::mxcwdb, p::mycwdb, p::mzcwdb,
                      p::mwxct,  p::mwyct,       p::mwzct,      p::mwxnt,      p::mwynt,  p::mwznt,  p::mwxcc,
                      p::mwycc,  p::mwzcc,       p::mwxnc,      p::mwync,      p::mwznc,  p::mwarea, p::mxtwg,
                      p::mytwg,  p::mztwg,       p::mxcwg,      p::mycwg,      p::mzcwg};

// The rudder is the fallback: a name other than "frud" and "keel" selects its table.
const FoilNames& foil_names(std::string_view foil) {
  if (foil == "frud") return kFrudFoil;
  if (foil == "keel") return kKeelFoil;
  return kRudrFoil;
}

// The sizes, idcut among them, are read at the call and fixed in the views, so they must be set
// beforehand, and a later change of size needs a new call. The result also refers into t and must
// not outlive it.
FoilArrays foil_arrays(State& t, const FoilNames& f) {
  // The leading edge belongs to both faces, hence the rounding up: ii = 41 gives m = 21, and 21 +
  // 21 - 1 = 41. An odd ii is needed for the two faces to cover the whole section.
  const int ii = t.isizes.*f.ii, ji = t.isizes.*f.ji, m = (ii + 1) / 2, idc = t.isizes.*f.idcut;
  auto grid = [&](Pointer x, Pointer y, Pointer z) {
    return shared::Grid{t.reals(x.side(1), ii, ji), t.reals(y.side(1), ii, ji), t.reals(z.side(1), ii, ji), ii, ji};
  };
  // Panels lie between points, so each direction has one fewer: 41 by 20 points carry 40 by 19
  // panels.
  auto panel = [&](Pointer a) { return t.reals(a.side(1), ii - 1, ji - 1); };
  auto face = [&](Pointer a) { return t.reals(a.side(1), m, ji, 2); };
  auto station = [&](Pointer a) { return t.reals(a.side(1), m, 2); };
  auto cut = [&](Pointer a) { return t.reals(a.side(1), idc, 2); };
  // The placed and current panels share one area array, so a write through either set shows in
  // both. The cut count is bound by reference to the State's own counter, not copied.
  return {ii,
          ji,
          m,
          grid(f.xi, f.yi, f.zi),
          grid(f.xt, f.yt, f.zt),
          grid(f.xc, f.yc, f.zc),
          {panel(f.xct), panel(f.yct), panel(f.zct), panel(f.xnt), panel(f.ynt), panel(f.znt), panel(f.area)},
          {panel(f.xcc), panel(f.ycc), panel(f.zcc), panel(f.xnc), panel(f.ync), panel(f.znc), panel(f.area)},
          {face(f.xft), face(f.yft), face(f.zft)},
          {face(f.xfc), face(f.yfc), face(f.zfc)},
          {station(f.fh), station(f.eth), station(f.xsih), station(f.etah), station(f.xh), station(f.yh),
           station(f.zh)},
          {cut(f.xht), cut(f.yht), cut(f.zht), cut(f.xsht), cut(f.etht), cut(f.tfoil), t.isizes.*f.ncut, idc},
          cut(f.xhc),
          cut(f.yhc),
          cut(f.zhc)};
}

BodyArrays body_arrays(State& t, const BodyNames& b) {
  // An odd ji puts the middle row in both halves (21 gives 11 rows each), while an even ji splits
  // cleanly (20 gives 10 each).
  const int ii = t.isizes.*b.ii, ji = t.isizes.*b.ji, half = (ji + 1) / 2;
  auto grid = [&](Pointer x, Pointer y, Pointer z) {
    return shared::Grid{t.reals(x.side(1), ii, ji), t.reals(y.side(1), ii, ji), t.reals(z.side(1), ii, ji), ii, ji};
  };
  auto panel = [&](Pointer a) { return t.reals(a.side(1), ii - 1, ji - 1); };
  auto halves = [&](Pointer a) { return t.reals(a.side(1), ii, half, 2); };
  return {ii,
          ji,
          half,
          grid(b.xi, b.yi, b.zi),
          grid(b.xt, b.yt, b.zt),
          grid(b.xc, b.yc, b.zc),
          {panel(b.xct), panel(b.yct), panel(b.zct), panel(b.xnt), panel(b.ynt), panel(b.znt), panel(b.area)},
          {panel(b.xcc), panel(b.ycc), panel(b.zcc), panel(b.xnc), panel(b.ync), panel(b.znc), panel(b.area)},
          {halves(b.xht), halves(b.yht), halves(b.zht)},
          {halves(b.xhc), halves(b.yhc), halves(b.zhc)}};
}

// Panel column j lies between rows j and j + 1. Ranges are stored without a test for emptiness, so
// one may have last = first - 1, and a loop over it must run zero times.
PanelColumns panel_columns(const State& t, const BodyNames& b) {
  const int ji = t.isizes.*b.ji;
  PanelColumns c;
  auto range = [&c](int first, int last) {
    c.first[c.n] = first;
    c.last[c.n] = last;
    ++c.n;
  };
  if (b.wing) {
    // With ji = 20 the seam is column 10, between the last row of one half and the first of the
    // other, leaving columns 1..9 and 11..19.
    const int h = ji / 2;
    range(1, h - 1);
    range(h + 1, ji - 1);
    c.seam[c.nseams++] = h;
  } else if (!t.logics.lwing) {
    range(1, ji - 1);
  } else {
    // j2 counts rows from the first row and j1 from the last. With ji = 41 and j1 = j2 = 12 the
    // ranges are 1..11, 13..28 and 30..40, and the seams are 12 and 29.
    const int j1 = t.iconst.jiblu(1), j2 = t.iconst.jiblu(2);
    range(1, j2 - 1);
    range(j2 + 1, ji - j1 - 1);
    range(ji - j1 + 1, ji - 1);
    c.seam[c.nseams++] = j2;
    c.seam[c.nseams++] = ji - j1;
  }
  return c;
}

void split_halves(shared::ConstGrid db, const BodyNames& b, const Faces& halves) {
  const int half = (db.jmax + 1) / 2;
  // For a bulb with 21 rows, side 1 takes rows 21 down to 11 and side 2 rows 1 to 11. For a wing
  // with 20 rows, side 1 takes 10 down to 1 and side 2 takes 11 to 20; the wing needs an even row
  // count, or on + j would pass jmax.
  const int back = b.wing ? half + 1 : db.jmax + 1, on = b.wing ? half : 0;
  for (int j = 1; j <= half; ++j)
    for (int i = 1; i <= db.imax; ++i) {
      halves.x(i, j, 1) = db.x(i, back - j);
      halves.y(i, j, 1) = db.y(i, back - j);
      halves.z(i, j, 1) = db.z(i, back - j);
      halves.x(i, j, 2) = db.x(i, on + j);
      halves.y(i, j, 2) = db.y(i, on + j);
      halves.z(i, j, 2) = db.z(i, on + j);
    }
}

shared::Grid hull_database(State& t) {
  const int ni = t.isizes.iihl, nj = t.isizes.jihl;
  return {t.reals(p::mxihdb.side(1), ni, nj), t.reals(p::myihdb.side(1), ni, nj), t.reals(p::mzihdb.side(1), ni, nj),
          ni, nj};
}

void split_faces(shared::ConstGrid db, const Faces& faces) {
  // With imax = 41, m is 21: face 1 reads points 21 down to 1 and face 2 points 21 to 41, so k = 1
  // is the same point on both.
  const int m = (db.imax + 1) / 2;
  for (int j = 1; j <= db.jmax; ++j)
    for (int k = 1; k <= m; ++k) {
      faces.x(k, j, 1) = db.x(m + 1 - k, j);
      faces.y(k, j, 1) = db.y(m + 1 - k, j);
      faces.z(k, j, 1) = db.z(m + 1 - k, j);
      faces.x(k, j, 2) = db.x(m - 1 + k, j);
      faces.y(k, j, 2) = db.y(m - 1 + k, j);
      faces.z(k, j, 2) = db.z(m - 1 + k, j);
    }
}

void panel_band(State& t, shared::ConstGrid g, const shared::PanelArrays& p, int j0, int j1) {
  const int n = j1 - j0 + 1;
  // A single section bounds no panel, so the panel arrays keep their contents.
  if (n < 2) return;
  // The band views start at column j0 of the same storage, so netnrm sees a complete grid numbered
  // from 1 and its results land in place. For j0 = 11 and j1 = 20, its panel rows 1..9 are rows
  // 11..19 of the full arrays.
  auto points = [&](const shared::View2<const float>& a) { return shared::View2<const float>(a.at(1, j0), a.extent(1), n); };
  auto panels = [&](const shared::View2<float>& a) { return shared::View2<float>(a.at(1, j0), a.extent(1), n - 1); };
  const shared::ConstGrid band{points(g.x), points(g.y), points(g.z), g.imax, n};
  const shared::PanelArrays pb{panels(p.xc), panels(p.yc), panels(p.zc), panels(p.xn),
                               panels(p.yn), panels(p.zn), panels(p.area)};
  shared::netnrm(band, pb, &t.out.stream());
}

// Needed because panel_band leaves the row after its band untouched, so a seam would otherwise
// keep old values. Here ni counts panels, one fewer than the points along i.
void clear_panel_row(const shared::PanelArrays& p, int j, int ni) {
  for (const auto* a : {&p.xc, &p.yc, &p.zc, &p.xn, &p.yn, &p.zn, &p.area})
    for (int i = 1; i <= ni; ++i) (*a)(i, j) = 0.0f;
}

}  // namespace tornev::placement
