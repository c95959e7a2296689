// Recording of the received RMC sentences to "\\My Documents\\GpsData.txt":
// each line exactly as received (its carriage return included) and one line
// feed. The serial reader writes; the interface thread may close the file at
// any moment (disconnect, recording switched off), after which no line is
// written.
#pragma once

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string_view>

namespace glidex {

inline constexpr const char* kGpsDataPath = "\\My Documents\\GpsData.txt";

class GpsRecorder {
 public:
  explicit GpsRecorder(std::filesystem::path file) : file_(std::move(file)) {}
  ~GpsRecorder() { Close(); }
  GpsRecorder(const GpsRecorder&) = delete;
  GpsRecorder& operator=(const GpsRecorder&) = delete;

  // Opens the file for a connection: started afresh when `overwrite`, else
  // appended to (created when missing). A file that cannot be opened records
  // nothing, silently.
  void Open(bool overwrite);
  // Records `raw` (a line as received, without its line feed) when the file
  // is open and the line has "RMC" at positions 3 to 5.
  void Record(std::string_view raw);
  void Close();
  bool IsOpen() const;
  const std::filesystem::path& File() const { return file_; }

 private:
  std::filesystem::path file_;
  mutable std::mutex mutex_;
  std::FILE* out_ = nullptr;
};

}  // namespace glidex
