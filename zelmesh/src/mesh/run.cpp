// The run of the mesh utility: input name, mesh, smoothing, output name,
// written mesh, release.
#include <new>

#include "mesh/zelmesh.hpp"
#include "shared/messages.hpp"
#include "shared/stop.hpp"

namespace zelmesh {

// Turns one run into an exit status: execute calls run, which passes the State from step to step.
// An error stop leaves run through an exception, so the steps after it are skipped. execute
// catches that and a failed memory request, and flushes the output either way.
void stop(State& s, std::string_view message) { shared::stop_with_line(s.out, message); }

std::string name_of(const shared::FixedString<1024>& name, int len) {
  return std::string(name.view().substr(0, static_cast<std::size_t>(len)));
}

void run(State& s) {
  mod_zelmesh& m = s.mesh;
  read_name(s, "enter input filename of mesh to be refined", "input", m.infil, m.lenin);
  read_mesh(s);
  create_work_arrays(s);
  set_working_grid(s);
  smooth(s);
  check_finite(s);
  // Asked for only after the finite check, so a failed smoothing never touches an output file.
  read_name(s, "enter output filename of refined mesh", "output", m.outfil, m.lenout);
  write_mesh(s);
  release_arrays(s);
}

int execute(State& s) {
  int status = 0;
  try {
    run(s);
  } catch (const shared::Stop& st) {
    status = st.status;
  } catch (const std::bad_alloc&) {
    s.out.line("error: out of memory");
    status = 1;
  }
  s.out.flush();
  return status;
}

}  // namespace zelmesh
