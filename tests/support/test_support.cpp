/*
 * Test helpers for a scripted message sink, a self-removing temporary folder and running a program
 * as a child process. RunCommand passes data through files in a TempDir rather than pipes: it
 * writes the input before forking, the child reads it as standard input and writes its two outputs
 * to files, and the parent reads those files once waitpid reports the exit. RunGlidexctl builds on
 * RunCommand by handing its whole command line to /bin/sh.
 */
#include "support/test_support.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include <system_error>

namespace glidex::test {

bool RecordingMessages::Show(MsgKind kind, std::string_view caption, std::string_view text) {
  shown.push_back({kind, std::string(caption), std::string(text)});
  // Plain messages always count as accepted; questions take the next scripted answer, or false
  // once the script is empty.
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
  // mkdtemp creates the folder and fills in XXXXXX in place; on failure path_ stays empty, so the
  // destructor removes nothing.
  char* made = mkdtemp(tmpl.data());
  path_ = made ? std::filesystem::path(made) : std::filesystem::path();
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of a destructor.
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::filesystem::path SharedDataDir() {
  std::filesystem::path p = GLIDEX_SHARED_DATA_DIR;
  std::error_code ec;
  return std::filesystem::is_directory(p, ec) ? std::filesystem::canonical(p, ec) : std::filesystem::path();
}

std::string ReadFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened yields "" because both iterators start at end.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

CommandResult RunCommand(const std::vector<std::string>& argv, const std::string& input) {
  CommandResult result;
  TempDir tmp;
  const auto inFile = tmp.Path() / "in", outFile = tmp.Path() / "out", errFile = tmp.Path() / "err";
  // The temporary stream closes at the end of this statement, so the whole input is on disk before
  // the child opens it.
  std::ofstream(inFile, std::ios::binary) << input;
  pid_t pid = fork();
  if (pid < 0) return result;
  if (pid == 0) {
    int in = open(inFile.c_str(), O_RDONLY);
    int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // 127 is also the status when execv fails, so both failures look alike to the caller.
    if (in < 0 || out < 0 || err < 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // execv does no PATH search, so argv[0] must be a path; it returns only on failure.
    execv(args[0], args.data());
    _exit(127);
  }
  int raw = 0;
  // Retries only when a signal interrupts the wait.
  while (waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = ReadFileBytes(outFile);
  result.err = ReadFileBytes(errFile);
  return result;
}

CommandResult RunGlidexctl(const std::string& args) {
  // Only the program path is quoted; `args` stay bare so the shell splits them and applies
  // redirections.
  return RunCommand({"/bin/sh", "-c", std::string("'") + GLIDEXCTL_PATH + "' " + args});
}

}  // namespace glidex::test
