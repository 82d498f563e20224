#include "platform/server/GuardedHttpServer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstring>

namespace platform::server {
namespace {

using Clock = std::chrono::steady_clock;

std::string AddressOf(const sockaddr_storage& address, int& port) {
  char text[INET6_ADDRSTRLEN] = "";
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  return text;
}

// Answers are held up to this many bytes, so that an answer's head and body leave in one send.
constexpr size_t kHeldBytes = 16 * 1024;

// A connection's socket as the HTTP library reads and writes it: reads wait no later than the
// deadline of the part of the request under way, and the bytes handed over are counted. What is
// written is held until the answer is over, the held bytes grow large or the stream reads again.
class DeadlineStream : public httplib::Stream {
 public:
  DeadlineStream(socket_t socket, int writeSeconds) : socket_(socket), writeSeconds_(writeSeconds) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      remoteIp_ = AddressOf(address, remotePort_);
    }
    length = sizeof address;
    if (getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      localIp_ = AddressOf(address, localPort_);
    }
  }

  void SetDeadline(Clock::time_point deadline) { deadline_ = deadline; }
  void CountFromHere() { handed_ = 0; }
  size_t handed() const { return handed_; }
  bool HasBuffered() const { return begin_ < end_; }

  // Waits up to `seconds` for the next request's first byte, giving up early when `stopping` says so.
  template <class Stopping>
  bool WaitForRequest(int seconds, Stopping stopping) {
    const auto until = Clock::now() + std::chrono::seconds(seconds);
    while (!HasBuffered() && Clock::now() < until) {
      if (stopping()) return false;
      if (Wait(POLLIN, std::min(until, Clock::now() + std::chrono::milliseconds(100)))) return true;
    }
    return HasBuffered();
  }

  bool is_readable() const override { return HasBuffered() || Wait(POLLIN, deadline_); }
  bool is_writable() const override { return Wait(POLLOUT, Clock::now() + std::chrono::seconds(writeSeconds_)); }
  ssize_t read(char* into, size_t size) override {
    // A client waiting for "100 Continue" sends nothing until it has it.
    if (!Flush()) return -1;
    if (!HasBuffered()) {
      if (!Wait(POLLIN, deadline_)) return -1;
      const ssize_t got = recv(socket_, buffer_.data(), buffer_.size(), 0);
      if (got <= 0) return got;
      begin_ = 0;
      end_ = static_cast<size_t>(got);
    }
    const size_t n = std::min(size, end_ - begin_);
    std::memcpy(into, buffer_.data() + begin_, n);
    begin_ += n;
    handed_ += n;
    return static_cast<ssize_t>(n);
  }
  ssize_t write(const char* from, size_t size) override {
    held_.append(from, size);
    if (held_.size() >= kHeldBytes && !Flush()) return -1;
    return static_cast<ssize_t>(size);
  }
  // Sends what is held; false when the client does not take it in time.
  bool Flush() {
    size_t sent = 0;
    while (sent < held_.size()) {
      if (!is_writable()) return false;
      const ssize_t n = send(socket_, held_.data() + sent, held_.size() - sent, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    held_.clear();
    return true;
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = remoteIp_;
    port = remotePort_;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = localIp_;
    port = localPort_;
  }
  socket_t socket() const override { return socket_; }

 private:
  bool Wait(short events, Clock::time_point until) const {
    for (;;) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
      if (left <= 0) return false;
      pollfd wait{socket_, events, 0};
      const int ready = poll(&wait, 1, static_cast<int>(left));
      if (ready > 0) return true;
      if (ready == 0 || errno != EINTR) return false;
    }
  }

  socket_t socket_;
  int writeSeconds_;
  Clock::time_point deadline_ = Clock::now();
  std::array<char, 4096> buffer_{};
  size_t begin_ = 0;
  size_t end_ = 0;
  size_t handed_ = 0;
  std::string held_;
  std::string remoteIp_, localIp_;
  int remotePort_ = 0, localPort_ = 0;
};

// The body's length as the head declares it; -1 when it is sent in chunks, which are not counted.
int64_t DeclaredBodyLength(const httplib::Request& request) {
  if (request.has_header("Transfer-Encoding")) return -1;
  const std::string length = request.get_header_value("Content-Length");
  int64_t bytes = 0;
  const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), bytes);
  return error == std::errc() && end == length.data() + length.size() ? bytes : length.empty() ? 0 : -1;
}

}  // namespace

bool GuardedHttpServer::process_and_close_socket(socket_t socket) {
  Serve(socket);
  shutdown(socket, SHUT_RDWR);
  close(socket);
  return true;
}

void GuardedHttpServer::Serve(socket_t socket) {
  DeadlineStream stream(socket, limits_.writeSeconds);
  std::string address;
  int port = 0;
  stream.get_remote_ip_and_port(address, port);
  if (!Admit(address)) {
    constexpr std::string_view kRefused =
        "HTTP/1.1 429 Too Many Requests\r\nContent-Type: application/json\r\nContent-Length: 62\r\nRetry-After: "
        "1\r\nConnection: close\r\n\r\n{\"error\": \"too many connections from this address; slow down\"}";
    stream.write(kRefused.data(), kRefused.size());
    stream.Flush();
    return;
  }
  for (int served = 0; served < limits_.requests; ++served) {
    if (!stream.WaitForRequest(limits_.idleSeconds, [this] { return !is_running(); })) break;
    stream.SetDeadline(Clock::now() + std::chrono::seconds(limits_.headSeconds));
    bool headRead = false;
    int64_t bodyLength = -1;
    bool closedByClient = false;
    const bool last = served + 1 == limits_.requests || !is_running();
    const bool answered = process_request(stream, last, closedByClient, [&](httplib::Request& request) {
      headRead = true;
      KeepPacked(request);
      bodyLength = DeclaredBodyLength(request);
      stream.SetDeadline(Clock::now() + std::chrono::seconds(limits_.bodySeconds));
      stream.CountFromHere();
    });
    if (!stream.Flush()) break;
    const bool wholeRequestRead = headRead && bodyLength >= 0 && stream.handed() == static_cast<size_t>(bodyLength);
    if (!answered || closedByClient || last || !wholeRequestRead) break;
  }
  Leave(address);
}

// The HTTP library unpacks a body whose Content-Encoding it knows as it reads it.
void GuardedHttpServer::KeepPacked(httplib::Request& request) const {
  if (std::find(packedPaths_.begin(), packedPaths_.end(), request.path) == packedPaths_.end()) return;
  request.headers.erase(kPackedGzip);
  const auto encoding = request.headers.find("Content-Encoding");
  if (encoding == request.headers.end() || encoding->second != "gzip") return;
  request.headers.erase(encoding);
  request.headers.emplace(kPackedGzip, "1");
}

bool GuardedHttpServer::Admit(const std::string& address) {
  std::lock_guard lock(mutex_);
  int& open = openByAddress_[address];
  if (limits_.perAddress > 0 && open >= limits_.perAddress) {
    if (open == 0) openByAddress_.erase(address);
    return false;
  }
  ++open;
  return true;
}

void GuardedHttpServer::Leave(const std::string& address) {
  std::lock_guard lock(mutex_);
  if (--openByAddress_[address] <= 0) openByAddress_.erase(address);
}

}  // namespace platform::server
