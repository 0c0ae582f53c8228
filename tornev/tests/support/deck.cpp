#include "support/deck.hpp"

namespace tornev::test {

std::string field(const std::string& v, int w) {
  return v.size() >= static_cast<std::size_t>(w) ? v : std::string(static_cast<std::size_t>(w) - v.size(), ' ') + v;
}

std::string fields(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& x : v) s += field(x);
  return s;
}

Deck::Deck() {
  cards[2] = {"1", "0", "0", "0", "0", "0", "0"};
  cards[3] = {"0", "0", "0", "0", "0", "0"};
  cards[4] = {"0", "0", "0", "0"};
  cards[5] = {"0.", "0.", "0.", "1.", "1.", "1.", "10."};
  cards[6] = {"1.", "2.", "1.", "32.174", "1.9905", "1.0e-5", "0."};
  for (int c : {7, 8, 9}) cards[c] = {"0.", "0.", "0.", "0.", "0.", "0.", "0"};
  cards[10] = {"0", "1.", "0", "1.", "0", "1."};
  cards[11] = {"0", "0", "0"};
  cards[12] = {"0", "0", "0", "0", "0"};
  cards[13] = {"0", "0", "0", "0", "0", "0", "0."};
  cards[14] = {"0", "0", "0", "0", "0", "0", "0."};
  cards[15] = {"0", "0", "0", "0", "0", "0"};
  cards[16] = {"0", "1", "0", "0", "0"};  // upwind velocity stencils on a free surface
  cards[17] = {"0", "0", "0.", "0", "0"};
  cards[18] = {"0", "0", "0.", "0", "0", "0.", "0"};
  cards[19] = {"0", "0", "0", "0"};
  cards[20] = {"0.", "0.", "0.", "0.", "0.", "0.", "0."};
  cards[21] = {"0", "0", "0", "0", "0"};
  cards[22] = {"0.", "0.", "0.", "0.", "0.", "0."};
  cards[23] = {"0.", "0.", "0.", "0.", "0.", "0."};
}

void Deck::set(int card, int value, const std::string& v) {
  auto& c = cards.at(card);
  if (c.size() < static_cast<std::size_t>(value)) c.resize(static_cast<std::size_t>(value), "0");
  c[static_cast<std::size_t>(value - 1)] = v;
}

void Deck::network(const std::string& file, const std::string& type, const std::vector<int>& counts,
                   const std::vector<std::string>& reals, int lift, const std::vector<std::string>& clustering) {
  std::string line = type + std::string(5 - type.size(), ' ') + field(std::to_string(lift), 5);
  for (int n : counts) line += field(std::to_string(n), 5);
  for (const std::string& r : reals) line += field(r);
  network_lines.push_back(file);
  network_lines.push_back(line);
  network_files.emplace_back(file, type);
  for (const std::string& c : clustering) network_lines.push_back(c);
}

void Deck::add_case(const std::string& line, const std::vector<std::string>& attitude) {
  cases.push_back(line);
  cases.push_back(fields(attitude));
}

std::string Deck::general_section() const {
  std::string s = "GENERAL\n";
  s += "title of the run\n" + title + "\n";
  for (int c = 2; c <= 23; ++c) {
    s += "card " + std::to_string(c) + " heading\n" + fields(cards.at(c)) + "\n";
    if (c == 5 && !datum.empty()) s += "datum heading\n" + fields(datum) + "\n";
    if (const auto p = card_paths.find(c); p != card_paths.end())
      for (const std::string& line : p->second) s += "path heading\n" + line + "\n";
  }
  s += "sail-force file\n" + sail_file + "\n";
  return s;
}

std::string Deck::network_section() const {
  std::string s = "NETWORK\nnetwork folder\n" + netdir + "\nfile\ntype\n";
  for (const std::string& l : network_lines) s += l + "\n";
  return s;
}

std::string Deck::weights_section() const {
  std::string s = "WEIGHTS\noptions\n" + weight_options + "\nkey   wght   x   y   z\n";
  for (const std::string& l : weights) s += l + "\n";
  return s + "none\n";
}

std::string Deck::stripping_section() const {
  if (stripping.empty()) return "";
  std::string s = "STRIPPING\nkey  jcf  jff  cf  ff  tonc\n";
  for (const std::string& l : stripping) s += l + "\n";
  return s + "none\n";
}

std::string Deck::iteration_section() const {
  if (iteration.empty()) return "";
  std::string s = "ITERATION\nnrep iforce tolyfs omegay tolsnk omegas toltrm omegat\n";
  for (const std::string& l : iteration) s += l + "\n";
  return s + "0\n";
}

std::string Deck::dataset_section() const {
  std::string s = "DATASET\ncase folder\n" + outdir + "\nrestart folder\n" + rstdir + "\ncases\nname\n";
  for (const std::string& l : cases) s += l + "\n";
  return s;
}

std::string Deck::text() const {
  return general_section() + network_section() + weights_section() + stripping_section() + iteration_section() +
         dataset_section();
}

void sink_trim_search(Deck& d, const std::string& tolsnk, const std::string& toltrm) {
  d.set(21, 2, "1");
  d.set(22, 1, tolsnk);
  d.set(22, 2, toltrm);
  d.set(22, 3, "1.0");
  d.set(22, 4, "1.0");
}

}  // namespace tornev::test
