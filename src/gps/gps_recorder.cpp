#include "gps/gps_recorder.h"

#include <system_error>

#include "gps/sentence_lines.h"

namespace glidex {

void GpsRecorder::Open(bool overwrite) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (out_) std::fclose(out_);
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  out_ = std::fopen(file_.c_str(), overwrite ? "wb" : "ab");
}

void GpsRecorder::Record(std::string_view raw) {
  if (!HasRmcIdentifier(raw)) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!out_) return;
  std::fwrite(raw.data(), 1, raw.size(), out_);
  std::fputc('\n', out_);
  // Each sentence reaches the file at once, so a crash loses at most the
  // line being written.
  std::fflush(out_);
}

void GpsRecorder::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (out_) std::fclose(out_);
  out_ = nullptr;
}

bool GpsRecorder::IsOpen() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return out_ != nullptr;
}

}  // namespace glidex
