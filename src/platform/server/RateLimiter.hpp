#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace platform::server {

// A token bucket per key (a player, an address): `burst` requests at once, then `perSecond`. Keys
// idle long enough to have refilled are forgotten, so the table stays as small as the busy keys.
class RateLimiter {
 public:
  using Time = std::chrono::steady_clock::time_point;

  RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}

  // Takes one request's token; false when the key has none left.
  bool Allow(const std::string& key, Time now);
  // Seconds until the key has a token again (at least 1, as Retry-After counts whole seconds).
  int RetryAfter() const;

 private:
  struct Bucket {
    double tokens;
    Time last;
  };
  void Forget(Time now);

  const double perSecond_;
  const double burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  Time lastSweep_{};
};

}  // namespace platform::server
