// The sample yacht's pass up to its data sets, run in this process: both
// sides, with a free surface of kYachtIofs by kYachtJofs points a side whose
// extents are given in boat lengths (1 ahead, 1.5 aft, 0.8 out).
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "boats/yacht.hpp"
#include "phases.hpp"
#include "support/run.hpp"
#include "support/yacht_deck.hpp"

namespace tornev::test {

constexpr int kYachtIofs = 31, kYachtJofs = 9;

// An output's buffer that keeps what is written and hands every complete
// line to a hook as it ends, for a test to read the state the moment a
// line is printed. While `quiet`, the lines go to `aside` instead.
class LineTap : public std::streambuf {
 public:
  std::string text, aside;
  bool quiet = false;
  std::function<void(const std::string&)> hook;

 protected:
  int overflow(int c) override {
    if (c == traits_type::eof()) return 0;
    const char ch = static_cast<char>(c);
    (quiet ? aside : text).push_back(ch);
    if (ch != '\n') {
      line_.push_back(ch);
    } else {
      const std::string l = std::move(line_);
      line_.clear();
      if (hook) hook(l);
    }
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    for (std::streamsize k = 0; k < n; ++k) overflow(static_cast<unsigned char>(s[k]));
    return n;
  }

 private:
  std::string line_;
};

// An output stream on a LineTap, read as a string stream is.
struct TapHolder {
  LineTap tap;
};
class TappedStream : private TapHolder, public std::ostream {
 public:
  TappedStream() : std::ostream(&tap) {}
  using TapHolder::tap;
  std::string str() const { return tap.text; }
  void str(const std::string& s) { tap.text = s; }
};

// The tables of a state and its work array up to nwmax, kept and put back.
struct KeptState {
  IConst iconst;
  RConst rconst;
  Logics logics;
  ISizes isizes;
  CharVs charvs;
  RWght rwght;
  IWght iwght;
  IWtrln iwtrln;
  RWtrln rwtrln;
  RCants rcants;
  ITopol itopol;
  RTopol rtopol;
  std::int32_t badcas = 0;
  std::vector<std::int32_t> words;

  explicit KeptState(State& t)
      : iconst(t.iconst), rconst(t.rconst), logics(t.logics), isizes(t.isizes), charvs(t.charvs), rwght(t.rwght),
        iwght(t.iwght), iwtrln(t.iwtrln), rwtrln(t.rwtrln), rcants(t.rcants), itopol(t.itopol), rtopol(t.rtopol),
        badcas(t.badcas) {
    const auto w = t.work.ints(1, static_cast<std::int64_t>(t.iconst.nwmax));
    words.assign(w.data(), w.data() + t.iconst.nwmax);
  }
  void put_back(State& t) const {
    t.iconst = iconst, t.rconst = rconst, t.logics = logics, t.isizes = isizes, t.charvs = charvs;
    t.rwght = rwght, t.iwght = iwght, t.iwtrln = iwtrln, t.rwtrln = rwtrln, t.rcants = rcants;
    t.itopol = itopol, t.rtopol = rtopol, t.badcas = badcas;
    const auto w = t.work.ints(1, static_cast<std::int64_t>(words.size()));
    std::copy(words.begin(), words.end(), w.data());
  }
};

// The sample yacht's networks written into a folder of the test's own, and
// a state over a deck given later.
struct YachtInProcess {
  boats::Yacht yacht = boats::make_yacht();
  TempDir dir{"tornev"};
  std::istringstream in;
  TappedStream out;
  std::unique_ptr<State> state;

  YachtInProcess() { boats::write_network_files(dir.path() / "nets", yacht.files); }
  // The yacht's deck on these networks, its keel canted by keel_cant, its
  // cases below the folder.
  Deck yacht_deck_here(const std::string& keel_cant) const {
    Deck deck = yacht_deck(yacht, (dir.path() / "nets").string(), keel_cant);
    deck.outdir = (dir.path() / "cases").string();
    return deck;
  }
  // The state reading the deck.
  void start(const Deck& deck) {
    in.str(deck.text());
    state = std::make_unique<State>(in, out);
  }
  std::string output() {
    state->out.flush();
    return out.str();
  }
  // The run, and then the state as it stood when the case's solver input
  // was announced, right after its wake block: the data set loop puts the
  // deck's sizes and attitude back before it looks for another case. False
  // when no solver input was announced.
  bool execute_to_solver_input(const std::string& case_name = "run1") {
    std::unique_ptr<KeptState> kept;
    out.tap.hook = [&](const std::string& l) {
      if (!kept && l.rfind(case_name + ": new .gxx file is ", 0) == 0) kept = std::make_unique<KeptState>(*state);
    };
    (void)execute(*state);
    out.tap.hook = nullptr;
    if (kept) kept->put_back(*state);
    return kept != nullptr;
  }
};

// The built tornev on the yacht's deck with the free surface, in a folder
// of its own: one case, run1, at 6 knots (10.1 ft/s) heeled 10 degrees.
// Run once in a test process; its status and output.
inline const Result& yacht_run1() {
  static const Result r = [] {
    const boats::Yacht yacht = boats::make_yacht();
    TempDir dir("tornev");
    boats::write_network_files(dir.path() / "nets", yacht.files);
    std::filesystem::create_directories(dir.path() / "cases");
    Deck d = yacht_surface_deck(yacht, "nets");
    d.add_case("run1", {"10.1", "10.0", "0.0", "0.0", "0.0", "0.0", "0.0"});
    return run_tornev(d.text(), dir);
  }();
  return r;
}

struct YachtPass : YachtInProcess {
  YachtPass() {
    Deck deck = yacht_surface_deck(yacht, (dir.path() / "nets").string());
    deck.outdir = (dir.path() / "cases").string();
    start(deck);
  }
};

}  // namespace tornev::test
