// What a producer thread asks of the application. Every callback runs on the
// producer's thread: the application must hand the request on to its
// interface thread (a queued signal) and never stop the producer from inside
// the callback.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace glidex {

struct ProducerEvents {
  // The fix changed (or the no-fix warning was raised): repaint the view.
  std::function<void()> repaint;
  // GPS data is flowing: keep the device from blanking or suspending.
  std::function<void()> keepAwake;
  // The live connection failed; `report` is the "Communications Error ..."
  // text to show before running "Disconnect GPS".
  std::function<void(const std::string& report)> commError;
  // The playback reached the end of its file: run "Stop playback".
  std::function<void()> playbackEnded;
  // The recording could not be opened or written (a full disk, a read-only
  // device); `text` says which file and why. The GPS goes on.
  std::function<void(const std::string& text)> recordingFailed;

  // Optional observers for tools that print what the reader sees: an RMC
  // line parsed into the fix (its 1-based number in the stream), and a
  // silent time-out (before its repaint).
  std::function<void(uint64_t lineNumber)> rmcParsed;
  std::function<void()> silence;

  void Repaint() const { if (repaint) repaint(); }
  void KeepAwake() const { if (keepAwake) keepAwake(); }
};

}  // namespace glidex
