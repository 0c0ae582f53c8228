// What a loop's record was made for, kept in it as its file made_for: the
// deck and every file the deck reads (its networks, its sail forces), each
// by the digest of its bytes, and the path of each of its cases. The job
// resumes a record, or reports its ended loop, only for the deck it was
// made for; for an edited deck (or network file) it starts a new loop,
// keeping the old record and the case files of its loop aside, so that an
// edited deck is never answered with the figures of the deck before.
//
// The text, a line each:
//   deck <digest> <size> <path>
//   input <digest> <size> <path>
//   case <case path>
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "deck_facts.hpp"

namespace job {

namespace fs = std::filesystem;

// The text for the deck (its file, resolved: every name of it is one deck)
// as it stands now.
std::string made_for_text(const fs::path& deck, const DeckFacts& facts);

// What differs between the text a record was made for and the one of now,
// in words: "the deck", "the file nets/yacht.keel", "the files the deck
// reads".
std::string what_changed(const std::string& was, const std::string& now);

// The case paths of a made_for text.
std::vector<fs::path> case_paths(const std::string& made_for);

}  // namespace job
