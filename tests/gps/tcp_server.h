// A one-client TCP server on the loopback address standing in for an NMEA
// server or a gpsd daemon: the test accepts the code under test's
// connection, reads what it sent and writes sentences to it.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace glidex::test {

class TcpServer {
 public:
  TcpServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(listen_, 4) != 0 || ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      return;
    port_ = ntohs(a.sin_port);
  }
  ~TcpServer() {
    CloseClient();
    if (listen_ >= 0) ::close(listen_);
  }
  TcpServer(const TcpServer&) = delete;
  TcpServer& operator=(const TcpServer&) = delete;

  bool Ok() const { return port_ != 0; }
  uint16_t Port() const { return port_; }

  // Waits up to `ms` for the client; false when none came.
  bool Accept(int ms = 5000) {
    pollfd p{listen_, POLLIN, 0};
    if (::poll(&p, 1, ms) != 1) return false;
    client_ = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    return client_ >= 0;
  }

  bool Write(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t n = ::send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
  }

  // What the client sent within `ms`, up to `size` bytes.
  std::string Read(size_t size, int ms = 5000) {
    std::string out;
    while (out.size() < size) {
      pollfd p{client_, POLLIN, 0};
      if (::poll(&p, 1, ms) != 1) break;
      char buffer[256];
      ssize_t n = ::recv(client_, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      out.append(buffer, static_cast<size_t>(n));
    }
    return out;
  }

  void CloseClient() {
    if (client_ >= 0) ::close(client_);
    client_ = -1;
  }

 private:
  int listen_ = -1;
  int client_ = -1;
  uint16_t port_ = 0;
};

// A loopback port nobody listens on: one the system just handed out and
// took back.
inline uint16_t ClosedPort() {
  TcpServer s;
  return s.Port();
}

}  // namespace glidex::test
