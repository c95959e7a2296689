// The one channel through which the core reports failures and asks questions.
// The window shows these as message boxes; tests record them and script answers;
// the command-line tool prints them on stderr.
#pragma once

#include <string>
#include <string_view>

namespace glidex {

enum class MsgKind {
  Error,        // storage and system failures: no caption, OK only
  Warning,      // caption "Warning", OK only
  Information,  // caption "Information" (or "Information..."), OK only
  Question,     // caption "Warning", Yes and No
};

class Messages {
 public:
  virtual ~Messages() = default;

  // Shows `text` under `caption` ("" for none). Returns the answer to a
  // Question (true = Yes); every other kind returns true.
  virtual bool Show(MsgKind kind, std::string_view caption, std::string_view text) = 0;

  void Error(std::string_view text) { Show(MsgKind::Error, "", text); }
  void Warning(std::string_view text) { Show(MsgKind::Warning, "Warning", text); }
  void Info(std::string_view text, std::string_view caption = "Information") {
    Show(MsgKind::Information, caption, text);
  }
  bool Ask(std::string_view text, std::string_view caption = "Warning") {
    return Show(MsgKind::Question, caption, text);
  }
};

// Prints every message on stderr as "caption: text"; questions get the fixed
// answer given at construction.
class ConsoleMessages final : public Messages {
 public:
  explicit ConsoleMessages(bool answer = false) : answer_(answer) {}
  bool Show(MsgKind kind, std::string_view caption, std::string_view text) override;

 private:
  bool answer_;
};

// Swallows everything; questions are answered No.
class SilentMessages final : public Messages {
 public:
  bool Show(MsgKind kind, std::string_view, std::string_view) override {
    return kind != MsgKind::Question;
  }
};

}  // namespace glidex
