// Where the serial reader gets its bytes: a serial port, or in tests anything
// that behaves like one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "gps/clock.h"

namespace glidex {

struct ReadResult {
  enum Kind {
    kData,         // `bytes` bytes arrived
    kSilence,      // nothing arrived within the wait
    kInterrupted,  // Interrupt() woke the read
    kError,        // the device failed (for example it was unplugged); see `error`
  };
  Kind kind = kSilence;
  size_t bytes = 0;
  int error = 0;  // the system's error number for kError
};

// The wait of a source read from a file descriptor with an eventfd that
// Interrupt() writes to: polls both for at most `wait`. Returns the result
// when there is nothing to read (silence, interrupted, or the descriptor
// failed or is not open); std::nullopt when `fd` has bytes or a hang-up to
// read.
std::optional<ReadResult> WaitForBytes(int fd, int wake, Millis wait);

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Waits at most `wait` for bytes and reads up to `capacity` of them.
  virtual ReadResult Read(char* buffer, size_t capacity, Millis wait) = 0;
  // Wakes a Read blocked in another thread. Safe from any thread.
  virtual void Interrupt() = 0;
  // The failure text of the report after a Read gave kError, naming what
  // failed. Called on the reading thread.
  virtual std::string ReadFailureText() const;
};

}  // namespace glidex
