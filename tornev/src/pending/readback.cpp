// Free-surface read-back and update: not built yet.
#include "phases.hpp"

namespace tornev {

// With an empty body the int& argument keeps the value the caller gave it, so the caller must set
// it before the call; the arrays stay untouched.
void tecget(State&, int&, const SurfaceArrays&) {}
void tecsmth(State&, int&, int, float, float, const SurfaceArrays&) {}
void pxxget(State&, int&, int&, const SurfaceArrays&) {}
void pxxupd(State&, int, const SurfaceArrays&, const SurfaceArrays&) {}
void pxxsmth(State&, int&, int, float, float, const SurfaceArrays&) {}
void tecupd(State&, const SurfaceArrays&) {}
void pxxout(State&, int&, const SurfaceArrays&, const SurfaceArrays&) {}

}  // namespace tornev
