/*
 * Plays a rewarded ad as two countdowns on game time, one for loading and one for showing. Load()
 * starts the first or makes the ad ready at once, Show() uses the ready ad up and fixes its
 * outcome, and Advance() runs both clocks. Close() only marks the ad as closed; outcomes go out
 * through Report(), called from Advance() alone, so callbacks never run inside Show() or Close().
 */
#include "engine/services/LocalRewardedAds.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/log/Log.hpp"

namespace engine {
namespace {

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", seconds);
  return text;
}

// A negative or non-finite duration would make an ad that never loads or never ends.
float SaneDuration(float seconds, const char* what) {
  if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
  Log::Warning(std::string("Rewarded ad ") + what + " of " + std::to_string(seconds) +
               " s is not a duration; using 0 s");
  return 0.0f;
}

}  // namespace

LocalRewardedAds::LocalRewardedAds() : LocalRewardedAds(Settings{}) {}

LocalRewardedAds::LocalRewardedAds(Settings settings) : settings_(settings) {
  settings_.loadSeconds = SaneDuration(settings_.loadSeconds, "load time");
  settings_.showSeconds = SaneDuration(settings_.showSeconds, "length");
}

// An ad loaded during a show waits until that show is over; the closedEarly_ test covers the gap
// between Close() and the next Advance().
bool LocalRewardedAds::IsReady() const { return loaded_ && !showing_ && !closedEarly_; }

void LocalRewardedAds::Load() {
  // A repeated call while loading does not restart the countdown.
  if (loaded_ || IsLoading() || settings_.mode == Mode::NeverReady) return;
  if (settings_.mode == Mode::Normal && settings_.loadSeconds > 0.0f) {
    loadSecondsLeft_ = settings_.loadSeconds;
  } else {
    loaded_ = true;
  }
}

void LocalRewardedAds::Show() {
  if (!IsReady()) {
    LogMessage("Rewarded ad: asked to show, but none is ready");
    return;
  }
  loaded_ = false;  // used up: the next show needs another Load()
  showing_ = true;
  showSecondsLeft_ = settings_.showSeconds;
  shownSeconds_ = 0.0;
  if (!script_.empty()) {
    showOutcome_ = script_.front();
    script_.pop_front();
  } else {
    showOutcome_ = settings_.mode == Mode::AlwaysSkip ? Outcome::Skipped : Outcome::Completed;
  }
  LogMessage(std::string("Rewarded ad: showing '") + kPlacement + "' from '" + kNetwork + "' for " +
             Seconds(settings_.showSeconds));
}

float LocalRewardedAds::SecondsLeft() const { return showing_ ? static_cast<float>(showSecondsLeft_) : 0.0f; }

void LocalRewardedAds::Close() {
  if (!showing_) return;
  showing_ = false;
  closedEarly_ = true;
}

void LocalRewardedAds::ScriptOutcome(Outcome outcome) { script_.push_back(outcome); }

void LocalRewardedAds::Advance(float deltaTime) {
  // A negative or non-finite step counts as no time, but still lets an owed outcome go out below.
  const double dt = std::isfinite(deltaTime) && deltaTime > 0.0f ? deltaTime : 0.0;
  // Loading first, so a load asked for by an outcome callback below starts counting next frame.
  if (IsLoading()) {
    loadSecondsLeft_ -= dt;
    if (loadSecondsLeft_ <= 0.0) {
      loadSecondsLeft_ = 0.0;
      loaded_ = true;
    }
  }
  if (closedEarly_) {
    // Cleared before the callbacks, which may load and show the next ad at once; if it were still
    // set, IsReady() would refuse that show.
    closedEarly_ = false;
    Report(Outcome::Skipped, "closed by the player");
    return;
  }
  if (!showing_) return;
  shownSeconds_ += dt;
  if (showOutcome_ == Outcome::Skipped) {
    // It has been on screen for the frame it was shown in; now it closes itself.
    showing_ = false;
    Report(Outcome::Skipped, "closed by itself");
    return;
  }
  // With the default 5 s and steps of 0.5 s, the tenth call ends the ad. Time past the end is not
  // carried over.
  showSecondsLeft_ -= dt;
  if (showSecondsLeft_ > 0.0) return;
  showing_ = false;
  showSecondsLeft_ = 0.0;
  Report(Outcome::Completed, "watched to the end");
}

void LocalRewardedAds::Report(Outcome outcome, const char* how) {
  const std::string network = kNetwork;
  const std::string placement = kPlacement;
  const bool rewarded = outcome == Outcome::Completed;
  LogMessage(std::string("Rewarded ad: ") + (rewarded ? "completed" : "skipped") + " after " + Seconds(shownSeconds_) +
             ", " + how + (rewarded ? "; reward earned" : "; no reward"));
  if (rewarded) {
    completed.Invoke(network, placement);
  } else {
    skipped.Invoke(network, placement);
  }
}

}  // namespace engine
