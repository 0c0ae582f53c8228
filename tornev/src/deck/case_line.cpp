// The case lines after the DATASET head: per data set a case line (the
// case name and an optional restart name) and an attitude card.
#include <string>

#include "deck/deck.hpp"
#include "phases.hpp"
#include "shared/lenchr.hpp"
#include "shared/messages.hpp"

namespace tornev {

namespace {

// The first word of the text from column `from` on, and where it ends.
std::string_view word(std::string_view text, std::size_t& from) {
  const std::size_t first = text.find_first_not_of(' ', from);
  if (first == std::string_view::npos) {
    from = text.size();
    return {};
  }
  std::size_t last = text.find(' ', first);
  if (last == std::string_view::npos) last = text.size();
  from = last;
  return text.substr(first, last - first);
}

void attitude_card(State& t) {
  auto& r = t.rconst;
  t.in.read("(f10.5,f10.5,f10.5,f10.5,f10.5,f10.5,f10.5)", r.uboat, r.heel, r.alp, r.dkeel, r.drudr, r.sink, r.trim);
  deck::require_finite(t, std::initializer_list<float>{r.uboat, r.heel, r.alp, r.dkeel, r.drudr, r.sink, r.trim},
                       "attitude card");
}

}  // namespace

CaseLine read_case(State& t) {
  t.charvs.casnam.assign("");
  if (t.in.at_end()) return CaseLine::end;
  const std::string line = deck::path_line(t, "case line");
  std::size_t at = 0;
  const std::string_view name = word(line, at);
  const std::string_view restart = word(line, at);
  if (name.empty()) {
    t.out.line(" notice ... blank case line, its data set is skipped");
    if (!t.in.at_end()) t.in.skip(1);
    return CaseLine::blank;
  }
  t.charvs.casnam.assign(name);
  t.charvs.rstnam.assign(restart);
  attitude_card(t);
  return CaseLine::read;
}

}  // namespace tornev
