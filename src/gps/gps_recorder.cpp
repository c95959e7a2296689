/*
 * Appends RMC lines to the recording file under one mutex, so the reader's writes and a close from
 * another thread do not overlap. Open and Record build the failure text and copy the report under
 * the lock, then call the report after releasing it. A failed write closes the file, so later
 * lines return early and that failure is reported once.
 */
#include "gps/gps_recorder.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "gps/sentence_lines.h"

namespace glidex {

void GpsRecorder::SetFailureReport(FailureReport report) {
  std::lock_guard<std::mutex> lock(mutex_);
  report_ = std::move(report);
}

void GpsRecorder::Open(bool overwrite) {
  std::string failure;
  FailureReport report;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A second Open closes the earlier stream before opening anew, leaving none behind.
    if (out_) std::fclose(out_);
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    out_ = std::fopen(file_.c_str(), overwrite ? "wb" : "ab");
    if (!out_) {
      failure = "The GPS data cannot be recorded in " + file_.string() + ": " + std::strerror(errno) +
                ". The GPS goes on without recording.";
      report = report_;
    }
  }
  if (report) report(failure);
}

void GpsRecorder::Record(std::string_view raw) {
  if (!HasRmcIdentifier(raw)) return;
  std::string failure;
  FailureReport report;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!out_) return;
    // Cleared so that a failure which sets no errno is reported as EIO.
    errno = 0;
    bool ok = std::fwrite(raw.data(), 1, raw.size(), out_) == raw.size();
    ok = ok && std::fputc('\n', out_) != EOF;
    // Each sentence reaches the file at once, so a crash loses at most the
    // line being written.
    ok = ok && std::fflush(out_) == 0;
    if (ok) return;
    const int error = errno != 0 ? errno : EIO;
    std::fclose(out_);
    out_ = nullptr;
    failure = "Recording of the GPS data stopped: " + file_.string() + ": " + std::strerror(error) +
              ". The lines recorded before are kept; the GPS goes on without recording.";
    report = report_;
  }
  if (report) report(failure);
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
