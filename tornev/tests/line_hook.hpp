// A stream buffer that passes every character on to another and hands each
// complete line to a hook as it ends: a test reads or changes the state at
// the moment a line is printed, or stops the pass there by throwing.
#pragma once

#include <functional>
#include <ostream>
#include <streambuf>
#include <string>
#include <utility>

namespace tornev::test {

class LineHook : public std::streambuf {
 public:
  LineHook(std::streambuf* to, std::function<void(const std::string&)> hook) : to_(to), hook_(std::move(hook)) {}

 protected:
  int overflow(int c) override {
    if (c == traits_type::eof()) return 0;
    to_->sputc(static_cast<char>(c));
    if (c != '\n') {
      line_.push_back(static_cast<char>(c));
      return c;
    }
    const std::string line = std::move(line_);
    line_.clear();
    hook_(line);
    return c;
  }

 private:
  std::streambuf* to_;
  std::function<void(const std::string&)> hook_;
  std::string line_;
};

// The hook on a stream for as long as it lives: the stream's own buffer
// receives what is written, and is put back at the end.
class Hooked {
 public:
  Hooked(std::ostream& os, std::function<void(const std::string&)> hook)
      : os_(os), hook_(os.rdbuf(), std::move(hook)), kept_(os.rdbuf(&hook_)) {}
  ~Hooked() { os_.rdbuf(kept_); }
  Hooked(const Hooked&) = delete;
  Hooked& operator=(const Hooked&) = delete;

 private:
  std::ostream& os_;
  LineHook hook_;
  std::streambuf* kept_;
};

}  // namespace tornev::test
