// What a loop's record was made for, kept in it as its file made_for: the
// deck and every file the deck reads (its networks, its sail forces), each
// by the digest of its bytes, the path of each of its cases, and the deck
// apart from its ITERATION section (by digest) with the section's rows.
// The job resumes a record, or reports its ended loop, only for the deck
// it was made for; for an edited deck (or network file) it starts a new
// loop, keeping the old record and the case files of its loop aside, so
// that an edited deck is never answered with the figures of the deck
// before. An edit that only adds rows after the ITERATION rows the record
// was made for (a line added at the end, the last line's repeat count
// raised) leaves the passes done as they were: the loop goes on from them.
//
// The text, a line each:
//   deck <digest> <size> <path>
//   input <digest> <size> <path>
//   case <case path>
//   outside <digest> <size>   the deck's lines outside its ITERATION section
//   row <iforce> <tolyfs> <omegay> <tolsnk> <omegas> <toltrm> <omegat>
//                             each ITERATION row, as tornev expands them
// A record made before the last two kinds were kept has the lines before
// them alone.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "deck_facts.hpp"

namespace job {

namespace fs = std::filesystem;

// The text for the deck (its file, resolved: every name of it is one deck)
// as it stands now.
std::string made_for_text(const fs::path& deck, const DeckFacts& facts);

// Whether the record was made for the deck as it stands: the same text,
// or a text of a record made before the deck's rows were kept whose lines
// the text of now begins with.
bool made_for_now(const std::string& was, const std::string& now);

// The count of ITERATION rows added when the deck of now is the deck the
// record was made for with rows added after its own (none or more): the
// same lines outside the section, the same files it reads and cases, and
// the record's rows, at least one, the first of its rows. None for any
// other edit.
std::optional<int> rows_added(const std::string& was, const std::string& now);

// What differs between the text a record was made for and the one of now,
// in words: "the deck", "the file nets/yacht.keel", "the files the deck
// reads".
std::string what_changed(const std::string& was, const std::string& now);

// The case paths of a made_for text.
std::vector<fs::path> case_paths(const std::string& made_for);

}  // namespace job
