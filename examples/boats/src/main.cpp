// boatgen: writes the database network files of a sample boat into a
// folder and prints the boat's principal data.
//   boatgen wigley|barge|yacht FOLDER
#include <exception>
#include <iostream>
#include <string>

#include "boats/barge.hpp"
#include "boats/wigley.hpp"
#include "boats/yacht.hpp"
#include "shared/command_line.hpp"
#include "summary.hpp"

// Returns 0 on success or a help request, 2 for a wrong argument count or an unknown boat, and 1
// when building or writing throws.
int main(int argc, char** argv) {
  // Has to come before any output, since its effect after the first I/O is implementation-defined.
  std::ios::sync_with_stdio(false);
  const std::string usage = "usage: boatgen wigley|barge|yacht FOLDER";
  if (shared::asks_for_help(argc, argv)) {
    std::cout << usage << "\nwrites the database network files of the sample boat into FOLDER and prints the "
                          "boat's principal data\n";
    return 0;
  }
  if (argc != 3) {
    std::cerr << usage << '\n';
    return 2;
  }
  const std::string name = argv[1];
  try {
    shared::Printer out(std::cout);
    if (name == "wigley") {
      const boats::WigleyHull h;
      // Files are written before the summary, so a failed write throws before any "wrote" line is
      // issued. The name here must match the one passed to the summary, which prints it as given.
      boats::write_network_files(argv[2], {{"wigley.hull", boats::wigley_network(h)}});
      boats::print_hull_summary(out, "wigley.hull", boats::wigley_hydrostatics(h));
    } else if (name == "barge") {
      const boats::BoxBarge b;
      boats::write_network_files(argv[2], {{"barge.hull", boats::barge_network(b)}});
      boats::print_hull_summary(out, "barge.hull", boats::barge_hydrostatics(b));
    } else if (name == "yacht") {
      const boats::Yacht y = boats::make_yacht();
      // The yacht's file names come from the Yacht itself, for both writing and printing.
      boats::write_network_files(argv[2], y.files);
      boats::print_yacht_summary(out, y);
    } else {
      std::cerr << "boatgen: no boat named " << name << "\n" << usage << '\n';
      return 2;
    }
    out.flush();
  } catch (const std::exception& e) {
    std::cerr << "boatgen: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
