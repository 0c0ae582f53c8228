// boatgen run as a program in a fresh folder: the files it writes, what it
// prints, and its refusals.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "network_reading.hpp"
#include "sample_boats.hpp"
#include "temp_folder.hpp"

namespace boats::test {
namespace {

class Boatgen : public TempFolderTest {
 protected:
  // Runs boatgen with the arguments in the folder; returns its exit status.
  int run(const std::string& args) {
    // The cd happens in the child shell, so the test's own working directory stays put and out and
    // err land in the test's folder. The arguments go in unquoted for the shell to split at
    // spaces.
    const std::string cmd = "cd '" + dir_.string() + "' && '" BOATGEN_EXE "' " + args + " >out 2>err";
    const int status = std::system(cmd.c_str());
    out_ = file_text(dir_ / "out");
    err_ = file_text(dir_ / "err");
    // A shell that could not be started or was ended by a signal gives -1, which matches none of
    // the statuses the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string out_, err_;
};

TEST_F(Boatgen, WritesEachBoatsFiles) {
  struct Boat {
    const char* name;
    std::vector<const char*> files;
  };
  const Boat boats[] = {{"wigley", {"wigley.hull"}},
                        {"barge", {"barge.hull"}},
                        {"yacht", {"yacht.hull", "yacht.keel", "yacht.bulb", "yacht.wing", "yacht.rudr", "yacht.frud"}}};
  for (const Boat& b : boats) {
    SCOPED_TRACE(b.name);
    const std::string folder = std::string("cases/") + b.name;
    // The folder is nested and new, so a status of 0 also shows that boatgen creates the missing
    // folders.
    ASSERT_EQ(run(std::string(b.name) + " " + folder), 0) << err_;
    EXPECT_EQ(err_, "");
    for (const char* f : b.files) {
      SCOPED_TRACE(f);
      const std::string text = file_text(dir_ / folder / f);
      // The same file as the library's network of that name.
      for (const NetworkFile& n : all_files()) {
        if (n.name == f) {
          EXPECT_EQ(text, network_text(n.network));
        }
      }
      EXPECT_NE(out_.find(std::string("wrote ") + f + "\n"), std::string::npos) << out_;
    }
  }
}

TEST_F(Boatgen, PrintsTheYachtsDeckValues) {
  ASSERT_EQ(run("yacht ."), 0) << err_;
  const YachtData& d = sample_yacht().data;
  // The hinge lines as GENERAL cards 7-9 write them, frud, keel, rudr.
  for (const FoilData* f : {&d.frud, &d.keel, &d.rudr}) {
    const HingeLine& h = f->hinge;
    const std::string card = shared::fmt("(6f10.3,i10)", h.p1.x, h.p1.y, h.p1.z, h.p2.x, h.p2.y, h.p2.z, h.type);
    // The record's last character is its line end; without it the card is found wherever it stands
    // in a printed line.
    EXPECT_NE(out_.find(card.substr(0, card.size() - 1)), std::string::npos) << card << out_;
  }
  const Weight& bulb = d.weights.bulb;
  EXPECT_NE(out_.find(shared::fmt("(a,4f12.3)", "bulb", bulb.w, bulb.centre.x, bulb.centre.y, 0.0)),
            std::string::npos)
      << out_;
  // Only the ten columns of the number are looked for, whatever follows them in the output.
  EXPECT_NE(out_.find(shared::fmt("(f10.1)", d.displacement).substr(0, 10)), std::string::npos) << out_;
}

TEST_F(Boatgen, RefusesWhatItCannotDo) {
  EXPECT_EQ(run("schooner ."), 2);
  EXPECT_NE(err_.find("no boat named schooner"), std::string::npos) << err_;
  EXPECT_EQ(run("yacht"), 2);
  EXPECT_NE(err_.find("usage: boatgen"), std::string::npos) << err_;
  // The temporary stream closes at the end of this statement, so the file is on disk before
  // boatgen runs. A plain file as the parent makes creating the folder fail whatever the user's
  // permissions. That failure gives status 1, against 2 for a bad command line.
  std::ofstream(dir_ / "plain") << "not a folder\n";
  EXPECT_EQ(run("wigley plain/boat"), 1);
  EXPECT_NE(err_.find("plain/boat"), std::string::npos) << err_;
  EXPECT_FALSE(std::filesystem::exists(dir_ / "wigley.hull"));
}

}  // namespace
}  // namespace boats::test
