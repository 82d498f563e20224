#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

// HTTP spoken byte by byte over a socket of the test's own, from a chosen loopback address: what a
// slow or crooked client sends, and an honest client that is not the address a flood comes from.
namespace online_test {

class RawConnection {
 public:
  RawConnection(const std::string& from, int port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in source{};
    source.sin_family = AF_INET;
    inet_pton(AF_INET, from.c_str(), &source.sin_addr);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
    open_ = bind(socket_, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0 &&
            connect(socket_, reinterpret_cast<sockaddr*>(&target), sizeof target) == 0;
  }
  ~RawConnection() { close(socket_); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool Send(const std::string& bytes) {
    return open_ && ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  // Everything that arrives until the server closes or `quiet` passes without a byte.
  std::string Receive(std::chrono::milliseconds quiet) {
    std::string got;
    pollfd wait{socket_, POLLIN, 0};
    char buffer[4096];
    while (poll(&wait, 1, static_cast<int>(quiet.count())) > 0) {
      const ssize_t n = recv(socket_, buffer, sizeof buffer, 0);
      if (n <= 0) {
        closed_ = true;
        break;
      }
      got.append(buffer, static_cast<size_t>(n));
    }
    return got;
  }
  bool closed() const { return closed_; }

 private:
  int socket_;
  bool open_ = false;
  bool closed_ = false;
};

// The status of one GET sent from `from`, or 0 when nothing came back within `within`.
inline int GetFrom(const std::string& from, int port, const std::string& path, std::chrono::milliseconds within) {
  RawConnection connection(from, port);
  if (!connection.Send("GET " + path + " HTTP/1.1\r\nHost: flipstep\r\nConnection: close\r\n\r\n")) return 0;
  const std::string answer = connection.Receive(within);
  return answer.starts_with("HTTP/1.1 ") ? std::stoi(answer.substr(9, 3)) : 0;
}

}  // namespace online_test
