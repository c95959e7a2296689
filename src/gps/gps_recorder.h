// Recording of the received RMC sentences to "\\My Documents\\GpsData.txt":
// each line exactly as received (its carriage return included) and one line
// feed. The serial reader writes; the interface thread may close the file at
// any moment (disconnect, recording switched off), after which no line is
// written.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace glidex {

inline constexpr const char* kGpsDataPath = "\\My Documents\\GpsData.txt";

class GpsRecorder {
 public:
  explicit GpsRecorder(std::filesystem::path file) : file_(std::move(file)) {}
  ~GpsRecorder() { Close(); }
  GpsRecorder(const GpsRecorder&) = delete;
  GpsRecorder& operator=(const GpsRecorder&) = delete;

  // Receives the text of a recording failure (the file cannot be opened, or
  // a write failed: a full disk, a read-only device). Called on the thread
  // that recorded, without the recorder's lock held, once per failure.
  using FailureReport = std::function<void(const std::string& text)>;
  void SetFailureReport(FailureReport report);

  // Opens the file for a connection: started afresh when `overwrite`, else
  // appended to (created when missing). A file that cannot be opened records
  // nothing and is reported; the GPS goes on.
  void Open(bool overwrite);
  // Records `raw` (a line as received, without its line feed) when the file
  // is open and the line has "RMC" at positions 3 to 5. A write that fails
  // closes the file (the lines before it stay) and is reported.
  void Record(std::string_view raw);
  void Close();
  bool IsOpen() const;
  const std::filesystem::path& File() const { return file_; }

 private:
  std::filesystem::path file_;
  mutable std::mutex mutex_;
  std::FILE* out_ = nullptr;
  FailureReport report_;
};

}  // namespace glidex
