// The job's file steps: read, written whole under a temporary name and
// renamed into place, copied the same way, appended to, cut back, removed.
// Each is checked; a step that fails throws a Failure that names the file
// and the system's reason and leaves the file as it was before the step.
// Every file is opened close-on-exec, so that no program the job starts
// holds one. No step writes through a link: a temporary is a new file of
// a name the job makes itself, and the rename that puts it in place
// replaces a link of the name, not the file it points to.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace job {

namespace fs = std::filesystem;

// A step the job cannot take: it stops with status 2 and this message.
struct Failure {
  std::string message;
};

// Whether anything (a file, a folder, a link, even a dangling one) has
// the name.
bool present(const fs::path& p);
bool is_folder(const fs::path& p);
// The size of a regular file; none when there is no file of the name.
std::optional<std::uintmax_t> size_of(const fs::path& p);

std::string read_file(const fs::path& p);
// The file's text when it can be read, else none.
std::optional<std::string> read_if_there(const fs::path& p);

// The text written to a new file "<p>.new.XXXXXX" and renamed to p.
void write_file(const fs::path& p, std::string_view text);
// p written whole again with the text after what it held.
void append_file(const fs::path& p, std::string_view text);
// A regular file copied to a new temporary file and renamed to `to`.
void copy_whole(const fs::path& from, const fs::path& to);
// A new empty file "<p>.new.XXXXXX", made by the job itself: what a program
// it starts prints goes there, to be put in place once it has ended.
fs::path new_temporary(const fs::path& p);
// The temporary renamed to p.
void put_in_place(const fs::path& temp, const fs::path& p);
// Whether the name is one of write_file's temporaries: "<name>.new.XXXXXX".
bool is_temporary(const std::string& name);
// The file cut to `size` bytes; a link is refused.
void cut_back(const fs::path& p, std::uintmax_t size);
// No file or folder of the name any more (none there is no failure).
void remove_file(const fs::path& p);
void remove_tree(const fs::path& p);
void make_folder(const fs::path& p);

// A digest of the file's bytes (64-bit FNV-1a, in hexadecimal) and its
// size: what tells an edited file from the one a record was made for.
// None when the file cannot be read.
std::optional<std::string> digest_of(const fs::path& p);
// The same of a text.
std::string digest_of_text(std::string_view text);

// The file moved to `to` (a rename, else a copy and a removal across file
// systems), the folders of `to` made as needed.
void move_file(const fs::path& from, const fs::path& to);

// What the system says when a file system has no room left for a write
// (it is full, or the user's quota is): "No space left on device".
bool is_full_disk(const std::string& reason);
// The free space of the file system that holds p falls short of a few
// blocks: a program that failed there most likely could not write.
bool nearly_full(const fs::path& p);

// The lines of a text without their line ends.
std::vector<std::string> lines_of(std::string_view text);

}  // namespace job
