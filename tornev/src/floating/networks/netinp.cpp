// Reading one database network file into its arrays.
#include <vector>

#include "floating/networks/network_file.hpp"
#include "floating/networks/networks.hpp"
#include "shared/messages.hpp"

namespace tornev {

NetworkCounts netinp(State& t, const std::string& path, shared::FixedString<60>& description, shared::Grid g) {
  shared::RecordReader first = first_record(t, path);
  const NetworkCounts n = read_counts(t, first, path, description);
  if (n.imax > g.idim() || n.jmax > g.jdim())
    shared::stop_with(t.out, "(a,/,a,2i5,a,2i5)", " message from netinp:", " network imax,jmax=", n.imax, n.jmax,
                      " .gt. array idim,jdim=", g.idim(), g.jdim());
  // x, y and z of each point in turn, i fastest.
  const std::vector<float> v = read_points(t, path, n);
  std::size_t k = 0;
  for (int j = 1; j <= n.jmax; ++j)
    for (int i = 1; i <= n.imax; ++i) {
      g.x(i, j) = v[k++];
      g.y(i, j) = v[k++];
      g.z(i, j) = v[k++];
    }
  return n;
}

}  // namespace tornev
