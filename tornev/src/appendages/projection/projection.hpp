// Projection of the foils' root lines onto one combined mesh of hull and
// free surface.
//
// The combined mesh joins the free-surface grid and the hull panel grid of
// both sides into one structured network of NI by NJ points (NI odd) whose
// rows are closed rings: each runs along side 1, through one end where the
// sides meet, back along side 2 and through the other end. Mesh rows 1 to
// jofs are the free-surface lines from the outer boundary in to the
// waterline, the hull rows follow in the hull grid's order, and the last
// row closes the mesh midway between the two sides' last hull rows.
//
// Cell (i, j), i = 1..NI-1, j = 1..NJ-1, has corner 1 = point (i, j),
// corner 2 = (i+1, j), corner 3 = (i+1, j+1), corner 4 = (i, j+1); side k
// runs from corner k to corner k+1 (side 4 back to corner 1): side 1 is
// the j-minus edge, side 2 the i-plus, side 3 the j-plus, side 4 the
// i-minus edge. The neighbour tables give the cell across each side, (0, 0)
// for none.
//
// A position on the mesh is (u, v) = (i + xsi, j + eta), xsi and eta the
// bilinear coordinates in cell (i, j). A point's projection status is 1 or
// more when it is projected (2: the best of the cell coordinates outside
// the cell, from the triangle split), below 1 when it is not (-1: a cell
// centroid given instead); each projection skips the points that arrive
// with 1 or more, so that projections chain.
//
// The routines compute in double precision and store single precision,
// except the mesh itself, which is built in single precision. No pass calls
// them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "shared/array.hpp"
#include "shared/records.hpp"
#include "shared/vec3.hpp"
#include "tables/isizes.hpp"
#include "tables/foils.hpp"
#include "outcome.hpp"
#include "tables/logics.hpp"

namespace tornev {
struct State;
}

namespace tornev::projection {

using shared::Vec3;
using Reals = shared::View2<float>;
using Ints = shared::View2<std::int32_t>;
// Both sides of a grid in one view: (points in i, points in j, 2).
using SideReals = shared::View<const float, 3>;

// The two tables of one side's neighbours: i and j of the cell across it.
struct Link {
  Ints ii, jj;
};

// The combined mesh: the 24 arrays that hlfsnorm fills and the projections
// read, in the order of the work-array slots mhlfs(1) to mhlfs(24).
struct CombinedMesh {
  Reals xhlfs, yhlfs, zhlfs;        // (NI, NJ): the points
  Reals xchlfs, ychlfs, zchlfs;     // (NI-1, NJ-1): cell centroids
  Reals xnhlfs, ynhlfs, znhlfs;     // cell unit normals, 0 for a cell without area
  Reals xnphlfs, ynphlfs, znphlfs;  // (NI, NJ): point unit normals
  Reals dnhlfs;                     // (NI, NJ): the one length that scales the point normals
  Reals wkhlfs;                     // (NI, NJ): scratch of the projections
  Ints ifhlfs;                      // (NI-1, NJ-1): scratch cell marks of the projections
  Reals areahlfs;                   // cell areas, 0.0 for a cell without area
  Ints imii, imjj;                  // across side 4
  Ints ipii, ipjj;                  // across side 2
  Ints jmii, jmjj;                  // across side 1
  Ints jpii, jpjj;                  // across side 3
  int ni = 0, nj = 0;               // NI = iohlfs, NJ = johlfs

  // The tables of side k (1 to 4).
  Link across(int k) const {
    switch (k) {
      case 1: return {jmii, jmjj};
      case 2: return {ipii, ipjj};
      case 3: return {jpii, jpjj};
      default: return {imii, imjj};
    }
  }
  Vec3 point(int i, int j) const { return {xhlfs(i, j), yhlfs(i, j), zhlfs(i, j)}; }
  void set_point(int i, int j, Vec3 p) const { xhlfs(i, j) = p.x, yhlfs(i, j) = p.y, zhlfs(i, j) = p.z; }
  Vec3 normal(int i, int j) const { return {xnphlfs(i, j), ynphlfs(i, j), znphlfs(i, j)}; }
  Vec3 centroid(int i, int j) const { return {xchlfs(i, j), ychlfs(i, j), zchlfs(i, j)}; }
  Vec3 cell_normal(int i, int j) const { return {xnhlfs(i, j), ynhlfs(i, j), znhlfs(i, j)}; }
};

// ------------------------------------------------------------ the mesh

// The sizes and flags the mesh is built from (the shared tables' iofs,
// jofs, iohl, johl, iohlfs, johlfs, lsurf and lhull).
struct MeshSizes {
  int iofs = 0, jofs = 0, iohl = 0, johl = 0;
  int ni = 0, nj = 0;
  bool lsurf = false, lhull = false;

  // The mesh row before the first hull row: jofs with a free surface.
  int r() const { return lsurf && jofs >= 1 ? jofs : 0; }
};
MeshSizes mesh_sizes(const ISizes& s, const Logics& l);

// What is meshed: the free-surface grid and the hull panel grid, both
// sides each.
struct MeshInputs {
  SideReals xfsg, yfsg, zfsg;  // (iofs, jofs, 2)
  SideReals xhlg, yhlg, zhlg;  // (iohl, johl, 2)
};

// Why the sizes admit no mesh (every row a closed ring of NI points, every
// row filled, the seam steps inside the mesh); empty when they do.
std::string cannot_mesh(const MeshSizes& s);

// The working tables of one build: the corners of every cell as the points
// were first placed, the neighbour across each side with the side of it
// that faces back ((0, 0, 0) for none), and the edge lengths.
struct MeshScratch {
  shared::Array<float, 3> xcrn, ycrn, zcrn;        // (NI-1, NJ-1, 4)
  shared::Array<std::int32_t, 3> nbii, nbjj, nbkk;  // (NI-1, NJ-1, 4)
  shared::Array<float, 2> dsi;                      // (NI-1, NJ): edge (i, j) to (i+1, j)
  shared::Array<float, 2> dsj;                      // (NI, NJ-1): edge (i, j) to (i, j+1)

  MeshScratch(int ni, int nj);
  Vec3 corner(int i, int j, int k) const { return {xcrn(i, j, k), ycrn(i, j, k), zcrn(i, j, k)}; }
};

// The three stages of hlfsnorm. place_points: the rows, the corner tables
// and the regular neighbour pattern. repair_edges: the links at the ends
// and the middle of the last two cell rows, the edge lengths and dnhlfs,
// edges of next to no length collapsed along the seams and the cells that
// collapse into lines bridged. mesh_normals: cell centroids, normals and
// areas, and the point normals, angle-weighted over the cells that meet at
// each point. Sizes must pass cannot_mesh.
void place_points(const CombinedMesh& m, MeshScratch& sc, const MeshSizes& s, const MeshInputs& in);
void repair_edges(const CombinedMesh& m, MeshScratch& sc, const MeshSizes& s);
void mesh_normals(const CombinedMesh& m, const MeshScratch& sc);

// The grid file "hlfsnorm.grd" of the working folder: the mesh, then the
// mesh moved by 0.01 dnhlfs along the point normals. A file that cannot be
// written stops the run with a message naming it.
void write_grid_file(shared::Printer& out, const CombinedMesh& m);

// A mesh that could not be built: why (empty when it was built).
struct [[nodiscard]] Refusal {
  std::string why;
  explicit operator bool() const { return !why.empty(); }
};

// The whole mesh, its grid file written; nothing is touched when the sizes
// of the tables admit no mesh.
Refusal hlfsnorm(State& t, const CombinedMesh& m, const MeshInputs& in);

// ------------------------------------------------------------ cell coordinates of a point

// A projected point as the projections keep it.
struct Projected {
  float x = 0, y = 0, z = 0;  // the projection
  float u = 0, v = 0;         // its mesh indices, or cell coordinates
  float d = 0;                // its distance from the point projected
  std::int32_t iproj = 0;     // status
};

// One cell: corners 0 to 3 at cell coordinates (0, 0), (1, 0), (1, 1),
// (0, 1), and the origin and normal of the plane frame.
struct QuadFrame {
  Vec3 p0, p1, p2, p3;
  Vec3 centre, normal;
};

// The point p.x, p.y, p.z in the bilinear coordinates of the cell: the
// nearest to orig of the candidates inside the unit square widened by
// 0.001 (iproj 1), else of all (iproj 2), p set to the bilinear image and d
// to its distance from orig; iproj -1 and p otherwise unchanged when there
// is no candidate (or the normal is zero or not finite), with the error line.
void tri2quad(shared::Printer& out, const QuadFrame& cell, Projected& p, Vec3 orig, int idebug);

// ------------------------------------------------------------ projection of points

// Points to project, npt by nline of each, and what the projections give
// them.
struct PointSet {
  shared::View2<const float> xpt, ypt, zpt;
  Ints iprj;
  Reals dprj, xprj, yprj, zprj, uprj, vprj;

  int npt() const { return static_cast<int>(xpt.extent(1)); }
  int nline() const { return static_cast<int>(xpt.extent(2)); }
  Projected get(int ip, int jp) const {
    return {xprj(ip, jp), yprj(ip, jp), zprj(ip, jp), uprj(ip, jp), vprj(ip, jp), dprj(ip, jp), iprj(ip, jp)};
  }
  void put(int ip, int jp, const Projected& p) const {
    xprj(ip, jp) = p.x, yprj(ip, jp) = p.y, zprj(ip, jp) = p.z;
    uprj(ip, jp) = p.u, vprj(ip, jp) = p.v, dprj(ip, jp) = p.d, iprj(ip, jp) = p.iproj;
  }
};

// How a walk over the mesh runs: the direction field (mode 1 to 3 one axis
// scaled by dnhlfs, 4 to 6 the point normal without one component, any
// other the point normal, all times dnhlfs) and the most cells one walk
// enters.
struct Walking {
  int mode = 0;
  int maxstp = 1;
};

// Every point below status 1 projected cell by cell along the direction
// field: walks from the nine cells with the nearest centroids, a damped
// Newton iteration in each cell entered; status 1 for the first solution
// inside a cell (widened by 0.001), else -1 with the nearest centroid of
// the cells where the walks failed. wkhlfs and ifhlfs are overwritten.
void surfproj(const CombinedMesh& m, const PointSet& p, Walking w);

// The same through the two triangles that split each cell entered, the
// triangle point turned into cell coordinates by tri2quad; a point that no
// walk places gets a centroid and its error line.
void surftris(shared::Printer& out, const CombinedMesh& m, const PointSet& p, Walking w, int idebug);

// ------------------------------------------------------------ the root lines

// One foil's block: its panel grid (both faces) and its root points with
// their projections and their indices on the hull and free-surface grids.
struct FoilRoots {
  SideReals xflg, yflg, zflg;      // (npt, the deck's span count, 2): rows 1..nflg used
  Reals xpt, ypt, zpt;             // (npt, 2): row 1 of the grid, per face
  Ints iprj;
  Reals dprj, xprj, yprj, zprj;
  Reals uprj, vprj;                // on the combined mesh
  Reals uprjhl, vprjhl;            // on the hull grid, -1.0e6 when not on it
  Reals uprjfs, vprjfs;            // on the free-surface grid, -1.0e6 when not on it
  int npt = 0, nflg = 0;

  // The points of face s as one line.
  PointSet face(int s) const;
};

// The mark of an index on a grid the point does not lie on.
inline constexpr float kNotOnGrid = -1.0e6f;

// A projection at (u, v) on the combined mesh folded into side s's half
// and clamped to the mesh; true when u or v changed.
bool fold(float& u, float& v, int side, int ni, int nj);

// The hull and free-surface indices of (u, v) on side s (jofs: the
// free-surface rows of the mesh).
struct GridIndices {
  float uhl = 0, vhl = 0, ufs = 0, vfs = 0;
};
GridIndices split(float u, float v, int side, int ni, int jofs);

// The root line of one foil projected on both faces (surfproj, then
// surftris for what it left), folded, clamped and split into hull and
// free-surface indices.
void hlfsproj(shared::Printer& out, const CombinedMesh& m, const FoilRoots& f, int jofs, int idebug);

// The foils whose roots are projected are those of kFoils, in its order:
// forward rudder, keel, rudder.

// The listing of one foil's indices: an empty line, its heading, and per
// root point its row (a mark of no grid in scientific form, any other value
// with three decimals), a warning for each value outside its grid's index
// range, and a note when the point lies on both grids on side 1.
void list_roots(shared::Printer& out, const Appendage& foil, const FoilRoots& f, const ISizes& s);

// The mesh built and the root line of every foil present projected onto
// it, in kFoils order: a root point not projected prints its failure line,
// and the foil's failures end the routine, failed; else every foil's
// indices are listed with their range warnings, done. A mesh that cannot
// be built prints the case's error line and fails.
[[nodiscard]] Step hlfsfrklrd(State& t, const CombinedMesh& m, const MeshInputs& in,
                              const std::array<FoilRoots, kFoilCount>& foils);

// The same on the blocks the work array holds: the mesh in mhlfs(1) to
// mhlfs(24), the free-surface and hull grids, and the foils' panel grids
// and root lists.
CombinedMesh combined_mesh(State& t);
MeshInputs mesh_inputs(State& t);
std::array<FoilRoots, kFoilCount> foil_roots(State& t);

}  // namespace tornev::projection
