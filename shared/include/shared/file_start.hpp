// The start of a text file, read only as far as its reader needs: a file
// that names its own size in its first record (a network file's counts)
// is read to its first line end, and then to a bound that the counts give,
// never to the end of something that may not end. Only a regular file is
// read: a device (/dev/zero), a pipe or a socket is refused without being
// read, and the open never waits for a writer.
#pragma once

#include <cstddef>
#include <string>

namespace shared {

struct FileStart {
  enum Status { ok, cannot_open, not_regular, cannot_read, too_long };
  Status status = ok;
  std::string text;
  bool whole = false;  // the file ended within the text
  int error = 0;       // cannot_open, cannot_read: the errno of the call that failed (EISDIR for a folder)
};

// With `first_line`, the first record of the file with its line end;
// too_long when neither a line end nor the end of the file comes within
// `limit` characters. Otherwise at most `limit` characters from the start,
// cut after the last line end when the file goes on beyond them, so that
// no number cut in two reads as another. A folder cannot be opened.
FileStart read_file_start(const std::string& path, std::size_t limit, bool first_line = false);

// What a name is, links followed, found without opening it, so that a pipe
// is never waited on: nothing (a dangling link included), a regular file,
// a folder, or anything else (a pipe, a device, a socket).
enum class FileKind { missing, regular, folder, other };
FileKind file_kind(const std::string& path);

}  // namespace shared
