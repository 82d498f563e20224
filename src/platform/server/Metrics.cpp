/*
 * Counts requests, re-plays and database errors in memory and writes the totals as text for
 * Prometheus to scrape. One mutex guards all the counters, and Text holds it throughout, so a
 * scrape sees no half-recorded re-play.
 */
#include "platform/server/Metrics.hpp"

#include <sstream>

namespace platform::server {

void Metrics::Request(const std::string& route, int status) {
  std::lock_guard lock(mutex_);
  // A pair not seen before starts at 0 and stays in the map, so each distinct route and status
  // adds a line to every later scrape.
  ++requests_[{route, status}];
}

void Metrics::RePlay(const std::string& outcome, double seconds) {
  std::lock_guard lock(mutex_);
  ++rePlays_[outcome];
  ++rePlayCount_;
  rePlaySeconds_ += seconds;
  // Buckets are cumulative, as Prometheus expects: 0.03 s adds one to each bucket from 0.05 up to
  // 10, while 12 s adds to none and shows up only under +Inf.
  for (size_t i = 0; i < kBuckets.size(); ++i) {
    if (seconds <= kBuckets[i]) ++rePlayBuckets_[i];
  }
}

void Metrics::DatabaseError() {
  std::lock_guard lock(mutex_);
  ++databaseErrors_;
}

std::string Metrics::Text(const std::map<std::string, Gauge>& gauges) const {
  std::lock_guard lock(mutex_);
  std::ostringstream out;
  out << "# HELP flipstep_requests_total HTTP requests answered, by route and status.\n"
         "# TYPE flipstep_requests_total counter\n";
  for (const auto& [key, count] : requests_) {
    out << "flipstep_requests_total{route=\"" << key.first << "\",status=\"" << key.second << "\"} " << count << "\n";
  }
  out << "# HELP flipstep_replays_total Runs re-played, by outcome.\n# TYPE flipstep_replays_total counter\n";
  for (const auto& [outcome, count] : rePlays_) {
    out << "flipstep_replays_total{outcome=\"" << outcome << "\"} " << count << "\n";
  }
  out << "# HELP flipstep_replay_seconds Processor time of a re-play.\n# TYPE flipstep_replay_seconds histogram\n";
  // The counts are already cumulative, so they are written without summing.
  for (size_t i = 0; i < kBuckets.size(); ++i) {
    out << "flipstep_replay_seconds_bucket{le=\"" << kBuckets[i] << "\"} " << rePlayBuckets_[i] << "\n";
  }
  out << "flipstep_replay_seconds_bucket{le=\"+Inf\"} " << rePlayCount_ << "\n"
      << "flipstep_replay_seconds_sum " << rePlaySeconds_ << "\nflipstep_replay_seconds_count " << rePlayCount_ << "\n"
      << "# HELP flipstep_database_errors_total Queries PostgreSQL did not answer.\n"
         "# TYPE flipstep_database_errors_total counter\nflipstep_database_errors_total "
      << databaseErrors_ << "\n";
  for (const auto& [name, gauge] : gauges) {
    out << "# HELP " << name << " " << gauge.help << "\n# TYPE " << name << " gauge\n"
        << name << " " << gauge.value << "\n";
  }
  return out.str();
}

}  // namespace platform::server
