/*
 * Refills a key's bucket from the time since its last request and takes one token for each request
 * let through.
 */
#include "platform/server/RateLimiter.hpp"

#include <algorithm>
#include <cmath>

namespace platform::server {
namespace {

constexpr auto kSweepEvery = std::chrono::seconds(30);

}  // namespace

bool RateLimiter::Allow(const std::string& key, Time now) {
  if (perSecond_ <= 0.0) return true;  // no limit set
  std::lock_guard lock(mutex_);
  if (now - lastSweep_ > kSweepEvery) Forget(now);
  auto [entry, made] = buckets_.try_emplace(key, Bucket{burst_, now});
  Bucket& bucket = entry->second;
  const double elapsed = std::chrono::duration<double>(now - bucket.last).count();
  // At 2 per second and a burst of 5, a bucket holding 0.5 has 2.5 after one second and 5 after
  // ten, not 20.5.
  bucket.tokens = std::min(burst_, bucket.tokens + elapsed * perSecond_);
  bucket.last = now;
  if (bucket.tokens < 1.0) return false;
  bucket.tokens -= 1.0;
  return true;
}

int RateLimiter::RetryAfter() const { return std::max(1, static_cast<int>(std::ceil(1.0 / perSecond_))); }

void RateLimiter::Forget(Time now) {
  lastSweep_ = now;
  // After this many idle seconds a bucket is full again, so erasing it loses nothing: a new one
  // starts full too.
  const double refill = burst_ / perSecond_;
  std::erase_if(buckets_, [&](const auto& entry) {
    return std::chrono::duration<double>(now - entry.second.last).count() > refill;
  });
}

}  // namespace platform::server
