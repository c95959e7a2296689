// A serial port on Linux: 8 data bits, no parity, one stop bit, no flow
// control, raw bytes; reads wait with poll() and can be woken from another
// thread.
#pragma once

#include <cstdint>
#include <string>

#include "gps/byte_source.h"

namespace glidex {

struct PortOpenResult {
  bool ok = false;
  const char* failedStep = nullptr;  // one of the step texts of comm_error.h
  int error = 0;                     // the system's error number
};

class SerialPort final : public ByteSource {
 public:
  SerialPort() = default;
  ~SerialPort() override;
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // Opens `device` (a path such as /dev/ttyUSB0) for reading and writing,
  // for this program alone, at `baud` bits per second (a standard rate from
  // 1200 to 115200). On failure the port is closed again and the result names
  // the step that failed.
  PortOpenResult Open(const std::string& device, uint32_t baud);
  bool IsOpen() const { return fd_ >= 0; }
  void Close();

  ReadResult Read(char* buffer, size_t capacity, Millis wait) override;
  void Interrupt() override;

 private:
  int fd_ = -1;
  int wake_ = -1;  // eventfd that Interrupt() signals
};

// True for the line speeds the port can be set to.
bool IsSupportedBaud(uint32_t baud);

}  // namespace glidex
