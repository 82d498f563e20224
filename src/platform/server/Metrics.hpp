#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace platform::server {

// What the server counts, written out in Prometheus' text format.
class Metrics {
 public:
  void Request(const std::string& route, int status);
  // outcome: "verified", "mismatch", "refused", "failed"
  void RePlay(const std::string& outcome, double seconds);
  void DatabaseError();

  // A value read at scrape time (the queue's length, ...) and what it is.
  struct Gauge {
    const char* help;
    double value;
  };
  // `gauges` adds those, by name.
  std::string Text(const std::map<std::string, Gauge>& gauges) const;

 private:
  static constexpr std::array<double, 10> kBuckets = {0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1, 2.5, 10};

  mutable std::mutex mutex_;
  std::map<std::pair<std::string, int>, uint64_t> requests_;
  std::map<std::string, uint64_t> rePlays_;
  std::array<uint64_t, kBuckets.size()> rePlayBuckets_{};
  uint64_t rePlayCount_ = 0;
  double rePlaySeconds_ = 0.0;
  uint64_t databaseErrors_ = 0;
};

}  // namespace platform::server
