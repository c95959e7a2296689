#include "gps/network_source.h"

#include <errno.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "gps/comm_error.h"
#include "platform/text.h"

namespace glidex {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// A port number from 1 to 65535 written in decimal digits only.
std::optional<uint16_t> ParsePort(std::string_view text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value < 1 || value > 65535) return std::nullopt;
  return static_cast<uint16_t>(value);
}

// "HOST", "HOST:PORT", "[V6]" or "[V6]:PORT" into its parts; false when
// malformed. `port` keeps its value when the text names none.
bool SplitHostPort(std::string_view text, std::string* host, uint16_t* port) {
  std::string_view rest;
  if (!text.empty() && text.front() == '[') {
    const size_t close = text.find(']');
    if (close == std::string_view::npos) return false;
    *host = std::string(text.substr(1, close - 1));
    rest = text.substr(close + 1);
    if (!rest.empty() && rest.front() != ':') return false;
  } else {
    const size_t colon = text.find(':');
    *host = std::string(text.substr(0, colon));
    if (colon != std::string_view::npos) rest = text.substr(colon);
  }
  if (host->empty()) return false;
  for (char c : *host)
    if (static_cast<unsigned char>(c) <= ' ' || c == '/') return false;
  if (!rest.empty()) {
    std::optional<uint16_t> p = ParsePort(rest.substr(1));
    if (!p) return false;
    *port = *p;
  }
  return true;
}

// The system's description of an error number, without a trailing period.
std::string ErrorText(int error) {
  char buffer[128] = {};
  const char* text = strerror_r(error, buffer, sizeof buffer);
  return text ? text : "unknown error";
}

}  // namespace

size_t EndLinesWithCrLf(char* bytes, size_t count, char* lastByte) {
  const char carried = *lastByte;
  auto bareAt = [&](size_t i) { return bytes[i] == '\n' && (i > 0 ? bytes[i - 1] : carried) != '\r'; };
  size_t bare = 0;
  for (size_t i = 0; i < count; ++i) bare += bareAt(i) ? 1 : 0;
  if (count > 0) *lastByte = bytes[count - 1];
  // Widen from the end, so that each byte moves once; the bytes before the
  // first bare line feed stay where they are.
  size_t to = count + bare;
  for (size_t from = count; to != from;) {
    --from;
    const bool addReturn = bareAt(from);
    bytes[--to] = bytes[from];
    if (addReturn) bytes[--to] = '\r';
  }
  return count + bare;
}

std::string NetworkAddress::Text() const {
  const bool v6 = host.find(':') != std::string::npos;
  return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

bool IsNetworkPortName(std::string_view portName) {
  return StartsWithNoCase(portName, kGpsdPrefix) || StartsWithNoCase(portName, kTcpPrefix) ||
         (portName.size() == 4 && StartsWithNoCase(portName, "gpsd"));
}

std::optional<NetworkAddress> ParseNetworkPortName(std::string_view portName) {
  NetworkAddress a;
  std::string_view rest;
  if (portName.size() == 4 && StartsWithNoCase(portName, "gpsd")) {
    a.kind = NetworkAddress::kGpsd;
  } else if (StartsWithNoCase(portName, kGpsdPrefix)) {
    a.kind = NetworkAddress::kGpsd;
    rest = portName.substr(kGpsdPrefix.size());
  } else if (StartsWithNoCase(portName, kTcpPrefix)) {
    a.kind = NetworkAddress::kTcp;
    rest = portName.substr(kTcpPrefix.size());
    if (rest.empty()) return std::nullopt;  // a plain TCP server has no usual host
  } else {
    return std::nullopt;
  }
  a.host = kGpsdDefaultHost;
  a.port = a.kind == NetworkAddress::kGpsd ? kGpsdDefaultPort : kNmeaTcpDefaultPort;
  if (!rest.empty() && !SplitHostPort(rest, &a.host, &a.port)) return std::nullopt;
  return a;
}

NetworkSource::~NetworkSource() { Close(); }

void NetworkSource::Close() {
  if (fd_ >= 0) ::close(fd_);
  if (wake_ >= 0) ::close(wake_);
  fd_ = wake_ = -1;
}

std::optional<std::string> NetworkSource::Open(const NetworkAddress& address) {
  Close();
  who_ = (address.kind == NetworkAddress::kGpsd ? "gpsd at " : "") + address.Text();
  const std::string& who = who_;
  auto fail = [this](int error, const std::string& text) {
    Close();
    return FormatCommError(error, text);
  };

  // Looking the host up: a name the resolver does not know is said as such.
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_ADDRCONFIG;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(address.port);
  int rc = ::getaddrinfo(address.host.c_str(), service.c_str(), &hints, &found);
  if (rc == EAI_ADDRFAMILY || rc == EAI_NONAME) {
    // AI_ADDRCONFIG hides loopback addresses on a machine without any other
    // address; look again without it.
    hints.ai_flags = 0;
    rc = ::getaddrinfo(address.host.c_str(), service.c_str(), &hints, &found);
  }
  if (rc != 0) {
    const int error = rc == EAI_SYSTEM ? errno : rc;
    return fail(error, Printf("Looking up host %s: %s.", address.host.c_str(),
                              rc == EAI_SYSTEM ? ErrorText(errno).c_str() : ::gai_strerror(rc)));
  }

  // Connecting: each address in turn, each within the time-out.
  int lastError = EHOSTUNREACH;
  for (addrinfo* ai = found; ai && fd_ < 0; ai = ai->ai_next) {
    int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
    if (fd < 0) {
      lastError = errno;
      continue;
    }
    int error = 0;
    if (::connect(fd, ai->ai_addr, ai->ai_addrlen) != 0) {
      error = errno;
      if (error == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int n;
        do n = ::poll(&p, 1, kConnectTimeoutMs);
        while (n < 0 && errno == EINTR);
        socklen_t len = sizeof error;
        if (n == 0) {
          error = ETIMEDOUT;
        } else if (n < 0) {
          error = errno;
        } else if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0) {
          error = errno;
        }
      }
    }
    if (error != 0) {
      lastError = error;
      ::close(fd);
      continue;
    }
    fd_ = fd;
  }
  ::freeaddrinfo(found);
  if (fd_ < 0)
    return fail(lastError, Printf("Connecting to %s: %s.", who.c_str(), ErrorText(lastError).c_str()));
  const int one = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);

  wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wake_ < 0) return fail(errno, Printf("Connecting to %s: %s.", who.c_str(), ErrorText(errno).c_str()));

  // gpsd says nothing until asked; the request is far smaller than any
  // socket buffer, so it goes at once or the connection is broken.
  if (address.kind == NetworkAddress::kGpsd) {
    ssize_t sent;
    do sent = ::send(fd_, kGpsdWatchRequest.data(), kGpsdWatchRequest.size(), MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    if (sent != static_cast<ssize_t>(kGpsdWatchRequest.size())) {
      const int error = sent < 0 ? errno : EIO;
      return fail(error, Printf("Sending the watch request to %s: %s.", who.c_str(),
                                ErrorText(error).c_str()));
    }
  }
  readFailure_ = Printf("Reading from %s.", who.c_str());
  lastByte_ = 0;
  return std::nullopt;
}

ReadResult NetworkSource::Read(char* buffer, size_t capacity, Millis wait) {
  if (std::optional<ReadResult> none = WaitForBytes(fd_, wake_, wait)) return *none;
  ReadResult r;
  // Half the room at most, so that every line feed can get its carriage
  // return below.
  const size_t room = capacity > 1 ? capacity / 2 : capacity;
  ssize_t got = ::recv(fd_, buffer, room, 0);
  if (got > 0) {
    r.kind = ReadResult::kData;
    r.bytes = capacity > 1 ? EndLinesWithCrLf(buffer, static_cast<size_t>(got), &lastByte_)
                           : static_cast<size_t>(got);
  } else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
    r.kind = ReadResult::kSilence;
  } else {
    // The far end closed the connection (0 bytes) or it broke.
    r.kind = ReadResult::kError;
    r.error = got < 0 ? errno : ECONNRESET;
    readFailure_ = got < 0 ? Printf("Reading from %s: %s.", who_.c_str(),
                                    ErrorText(r.error).c_str())
                           : Printf("Reading from %s: the connection was closed.",
                                    who_.c_str());
  }
  return r;
}

void NetworkSource::Interrupt() {
  if (wake_ < 0) return;
  uint64_t one = 1;
  (void)!::write(wake_, &one, sizeof one);
}

}  // namespace glidex
