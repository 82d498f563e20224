#pragma once

#include <deque>
#include <string>

#include "engine/services/LogsToScene.hpp"
#include "engine/services/RewardedAds.hpp"

namespace engine {

// Rewarded ads without an ad network: a load takes a while of game time, and a shown ad is a
// full-screen countdown the platform draws from IsShowing() and SecondsLeft(). Outcomes are
// reported from Advance, so they reach the game on the frame loop like a real network's would.
class LocalRewardedAds : public RewardedAds, public LogsToScene {
 public:
  enum class Mode {
    Normal,          // loads take loadSeconds; a shown ad completes at its end unless closed
    NeverReady,      // no ad ever loads, as with no network or no fill
    AlwaysComplete,  // ready as soon as a load is asked for; a shown ad runs to its end
    AlwaysSkip,      // ready as soon as a load is asked for; a shown ad closes by itself after one frame
  };
  enum class Outcome { Completed, Skipped };
  struct Settings {
    float loadSeconds = 1.0f;
    float showSeconds = 5.0f;
    Mode mode = Mode::Normal;
  };

  static constexpr const char* kNetwork = "local";
  static constexpr const char* kPlacement = "rewardedVideo";

  LocalRewardedAds();
  explicit LocalRewardedAds(Settings settings);

  bool IsReady() const override;
  void Load() override;
  void Show() override;
  void Advance(float deltaTime) override;

  bool IsLoading() const { return loadSecondsLeft_ > 0.0; }
  bool IsShowing() const { return showing_; }
  // Of the ad being shown; 0 when none is.
  float SecondsLeft() const;
  // The player closes the ad before its end; `skipped` follows on the next Advance.
  void Close();

  // The next shows end this way, in order, whatever the mode: a skipped one closes by itself
  // after one frame. Shows beyond the queue follow the mode.
  void ScriptOutcome(Outcome outcome);

  const Settings& settings() const { return settings_; }

 private:
  void Report(Outcome outcome, const char* how);

  Settings settings_;
  std::deque<Outcome> script_;
  bool loaded_ = false;
  double loadSecondsLeft_ = 0.0;
  bool showing_ = false;
  Outcome showOutcome_ = Outcome::Completed;
  double showSecondsLeft_ = 0.0;
  double shownSeconds_ = 0.0;
  bool closedEarly_ = false;  // skipped is owed on the next Advance
};

}  // namespace engine
