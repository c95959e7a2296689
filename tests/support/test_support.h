// Shared fixtures for the core tests.
#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/messages.h"

namespace glidex::test {

struct ShownMessage {
  MsgKind kind;
  std::string caption;
  std::string text;
};

// Records every message; questions take their answers from `answers` in
// order (No once the script runs out).
class RecordingMessages final : public Messages {
 public:
  bool Show(MsgKind kind, std::string_view caption, std::string_view text) override;

  std::vector<ShownMessage> shown;
  std::deque<bool> answers;

  std::vector<std::string> Texts() const;
  void Clear() { shown.clear(); }
};

// A fresh empty folder, removed with its content when the fixture ends.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// ../shared/data of the source tree, or empty when that folder is absent.
std::filesystem::path SharedDataDir();

// The whole content of a file ("" when it cannot be read).
std::string ReadFileBytes(const std::filesystem::path& file);

struct CommandResult {
  int status = -1;  // exit status; -1 when it did not exit normally
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs a program (no shell: `argv[0]` is its path) with `input` as its
// standard input and waits for it.
CommandResult RunCommand(const std::vector<std::string>& argv, const std::string& input = "");

// Runs the built glidexctl with `args` read as shell words (quotes and
// redirections work as in a shell).
CommandResult RunGlidexctl(const std::string& args);

}  // namespace glidex::test
