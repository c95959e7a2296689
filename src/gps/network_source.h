// GPS data over the network, read like a serial port: a gpsd daemon spoken to
// in its JSON protocol, or any server that sends NMEA 0183 lines on a TCP
// socket. gpsd is asked to relay its receivers' NMEA sentences rather than
// its TPV reports, so that both sources feed the one line assembly and RMC
// parser of the serial reader (gpsd makes sentences up for receivers that
// speak a binary protocol); its own JSON lines are not sentences and are left
// aside. Plain POSIX sockets; reads wait with poll() and can be woken from
// another thread. Opening blocks for at most the host lookup and
// kConnectTimeoutMs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "gps/byte_source.h"

namespace glidex {

// The port-name prefixes of the network sources and their default addresses.
inline constexpr std::string_view kGpsdPrefix = "gpsd:";
inline constexpr std::string_view kTcpPrefix = "tcp:";
inline constexpr const char* kGpsdDefaultHost = "localhost";
inline constexpr uint16_t kGpsdDefaultPort = 2947;
// The port registered for NMEA 0183 over TCP, taken when "tcp:HOST" has none.
inline constexpr uint16_t kNmeaTcpDefaultPort = 10110;
// The default gpsd port name, as the GPS setup offers it.
inline constexpr const char* kGpsdDefaultPortName = "gpsd:localhost:2947";

// What gpsd is asked, once connected: report its receivers' sentences as NMEA.
inline constexpr std::string_view kGpsdWatchRequest = "?WATCH={\"enable\":true,\"nmea\":true}\n";

// The longest a connection attempt may take before it counts as failed.
inline constexpr int kConnectTimeoutMs = 5000;

struct NetworkAddress {
  enum Kind { kGpsd, kTcp };
  Kind kind = kTcp;
  std::string host;  // a name or a numeric address (IPv6 without brackets)
  uint16_t port = 0;

  // "HOST:PORT" ("[HOST]:PORT" for an IPv6 address), for the reports.
  std::string Text() const;
  bool operator==(const NetworkAddress&) const = default;
};

// True for a port name of a network source: "gpsd", "gpsd:..." or "tcp:..."
// (the prefix in any case). Device paths and "COMn:" never are.
bool IsNetworkPortName(std::string_view portName);

// Reads "gpsd[:HOST[:PORT]]" or "tcp:HOST[:PORT]"; a missing host of gpsd is
// localhost, a missing port is 2947 for gpsd and 10110 for tcp; an IPv6 host
// is written in brackets ("tcp:[::1]:10110"). nullopt when the name is not a
// network port name or its host or port is malformed (an empty host, a port
// that is not a number from 1 to 65535).
std::optional<NetworkAddress> ParseNetworkPortName(std::string_view portName);

// Gives every bare line feed a carriage return before it, in place, so that
// the line assembly (which drops the character before each line feed) keeps
// the whole sentence; gpsd relays its sentences ending in a bare line feed.
// `bytes` has room for twice `count`; `lastByte` carries the byte before
// `bytes` in and the last byte of this chunk out. Returns the new count.
size_t EndLinesWithCrLf(char* bytes, size_t count, char* lastByte);

class NetworkSource final : public ByteSource {
 public:
  NetworkSource() = default;
  ~NetworkSource() override;
  NetworkSource(const NetworkSource&) = delete;
  NetworkSource& operator=(const NetworkSource&) = delete;

  // Looks the host up, connects (within kConnectTimeoutMs) and, for gpsd,
  // sends the watch request. On failure everything is closed again and the
  // result is the "Communications Error ..." report naming the failed step.
  std::optional<std::string> Open(const NetworkAddress& address);
  bool IsOpen() const { return fd_ >= 0; }
  void Close();

  ReadResult Read(char* buffer, size_t capacity, Millis wait) override;
  void Interrupt() override;
  std::string ReadFailureText() const override { return readFailure_; }

 private:
  int fd_ = -1;
  int wake_ = -1;  // eventfd that Interrupt() signals
  std::string who_;  // "gpsd at HOST:PORT" or "HOST:PORT", for the reports
  char lastByte_ = 0;  // the last byte received, for EndLinesWithCrLf
  std::string readFailure_;  // written and read on the reading thread only
};

}  // namespace glidex
