// Writes to files that say why they failed: the errno of the call that
// failed, so that a message can give the system's reason (strerror's text:
// "No space left on device" on a full disk). A full disk can show at any
// write, at the last bytes written from a buffer, or, on a network file
// system that defers its writes, only at the close: each is checked.
#pragma once

#include <string>
#include <string_view>

namespace shared {

// Writes the whole text to the file descriptor, going on after a partial
// write or an interruption; 0, or the errno of the write that failed.
int write_all(int fd, std::string_view text);

// Appends the text to the file at path, created with the permissions a new
// file gets when it is missing (links followed); 0, or the errno of the
// call that failed: the open, a write or the close.
int append_to_file(const std::string& path, std::string_view text);

}  // namespace shared
