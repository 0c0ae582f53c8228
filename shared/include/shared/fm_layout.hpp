// The layout rule of the forces-and-moments file, which the preprocessor
// writes and reads back and the solver extends: which optional lines a
// record holds for its option ifm, and who writes its one viscous-total
// line. A record is: the attitude line, the wetted areas, the lengths and
// crew, the sail and static sets, the six component viscous sets when ifm
// asks for them, the viscous total, the pressure loads, and the waterline
// integral when ifm asks for it.
#pragma once

#include <string>

namespace shared::fm {

// Sink and moments at the datum point.
constexpr bool datum_transfer(int ifm) { return ifm == 2 || ifm == 4 || ifm == 102 || ifm == 104; }
// The six component viscous lines.
constexpr bool component_lines(int ifm) { return ifm == 3 || ifm == 4 || ifm == 103 || ifm == 104; }
// The waterline-integral line.
constexpr bool waterline_line(int ifm) { return ifm >= 101 && ifm <= 199; }
// The waterline integral at the datum point.
constexpr bool waterline_datum(int ifm) { return ifm == 102 || ifm == 104; }

// A negative viscous option has the preprocessor's own viscous strips in
// the record: it writes the viscous-total line; with any other option the
// solver writes it, as zeros.
constexpr bool viscous_by_preprocessor(int ivisc) { return ivisc < 0; }

// Lines of the head of a file created under ifm.
constexpr int head_lines(int ifm) { return 1 + 4 + (component_lines(ifm) ? 6 : 0) + 2 + (waterline_line(ifm) ? 1 : 0); }

// The line of a set of six values in the record: "(1p6e13.5)".
std::string set_line(const float values[6]);

// The solver's lines of a record: the viscous total (zeros) unless the
// preprocessor writes it, the pressure loads, the waterline integral when
// ifm asks for it.
std::string solver_lines(int ifm, int ivisc, const float viscous[6], const float totals[6], const float waterline[6]);

}  // namespace shared::fm
