#include "support/test_support.h"

#include <stdlib.h>

#include <system_error>

namespace glidex::test {

bool RecordingMessages::Show(MsgKind kind, std::string_view caption, std::string_view text) {
  shown.push_back({kind, std::string(caption), std::string(text)});
  if (kind != MsgKind::Question) return true;
  if (answers.empty()) return false;
  bool a = answers.front();
  answers.pop_front();
  return a;
}

std::vector<std::string> RecordingMessages::Texts() const {
  std::vector<std::string> out;
  for (const auto& m : shown) out.push_back(m.text);
  return out;
}

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "glidex-test-XXXXXX").string();
  char* made = mkdtemp(tmpl.data());
  path_ = made ? std::filesystem::path(made) : std::filesystem::path();
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::filesystem::path SharedDataDir() {
  std::filesystem::path p = GLIDEX_SHARED_DATA_DIR;
  std::error_code ec;
  return std::filesystem::is_directory(p, ec) ? std::filesystem::canonical(p, ec) : std::filesystem::path();
}

}  // namespace glidex::test
