// The job's verdict on the bundled iterated decks, each on a coarser grid
// (the Wigley's hull 21 by 9 and free surface 21 by 7 points; the yacht's
// 17 by 7 and 17 by 7 a side, its foils as the loop's tests keep them), is
// the same with Debian's serial OpenBLAS and with its threaded build
// swapped in under the built solver by LD_LIBRARY_PATH (which the solver
// runs on one thread, as it runs any OpenBLAS): the rounding of
// another library's kernels moves the figures within the job's bounds and
// leaves every case's fate and pass as it was.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "job_folder.hpp"
#include "support/run.hpp"

namespace queue::test {
namespace {

using shared::testing::read_file;

// The bundled deck of a case with some of its NETWORK type lines replaced.
std::string with_lines(const std::string& name, const std::vector<std::pair<std::string, std::string>>& lines) {
  std::string deck = read_file(fs::path(EXAMPLES_DIR) / name / "deck");
  for (const auto& [given, coarser] : lines) {
    const std::size_t at = deck.find(given);
    if (at == std::string::npos) throw std::runtime_error("the bundled deck of " + name + " has no line " + given);
    deck.replace(at, given.size(), coarser);
  }
  return deck;
}

// The summary of the case's deck run by the job with the library of the
// folder `library` first on the loader's path.
std::string summary_with(const std::string& name, const std::string& library) {
  SubmitFolder f;
  std::string deck;
  if (name == "yacht") {
    f.use_yacht();
    deck = with_lines(name, {{"hull     0   37   13", "hull     0   17    7"},
                             {"surf     0   37   11", "surf     0   17    7"},
                             {"keel     0   31   17", "keel     0    9    7"},
                             {"bulb     0    9   13    9    5    5", "bulb     0    7   11    7    5    5"},
                             {"wing     0   13    9", "wing     0    5    5"},
                             {"rudr     0   17   15", "rudr     0    9    7"},
                             {"frud     0   13   17", "frud     0    7    9"}});
  } else {
    f.use_bundled_example();
    deck = SubmitFolder::coarse(read_file(fs::path(EXAMPLES_DIR) / name / "deck"));
  }
  f.write("deck", deck);
  f.env["LD_LIBRARY_PATH"] = library;
  const Job j = f.run({"deck"});
  EXPECT_EQ(j.status, 0) << name << " with " << library << "\n" << j.output;
  return f.exists("deck.passes/summary") ? f.read("deck.passes/summary") : j.output;
}

TEST(BlasLibraries, TheSerialAndTheThreadedLibraryGiveTheBundledDecksTheSameVerdict) {
  if (!tornev::test::have_csh()) GTEST_SKIP() << "csh is not installed";
  for (const char* library : {OPENBLAS_SERIAL_DIR, OPENBLAS_THREADED_DIR})
    if (!fs::exists(fs::path(library) / "libopenblas.so.0"))
      GTEST_SKIP() << "only one of Debian's OpenBLAS builds is installed (no " << library
                   << "/libopenblas.so.0): apt-get install libopenblas0-serial libopenblas0-pthread to compare them";
  for (const char* name : {"wigley", "yacht"}) {
    const std::string serial = summary_with(name, OPENBLAS_SERIAL_DIR), threaded = summary_with(name, OPENBLAS_THREADED_DIR);
    EXPECT_EQ(fates(threaded), fates(serial)) << name << ", serial:\n" << serial << "threaded:\n" << threaded;
  }
}

}  // namespace
}  // namespace queue::test
