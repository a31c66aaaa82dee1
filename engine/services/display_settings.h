#pragma once
// What the platform's display should do; the window frontend reads it, the game sets it.
namespace engine {

enum class SleepTimeout { SystemSetting, NeverSleep };

class DisplaySettings {
 public:
  int TargetFrameRate() const { return _targetFrameRate; }
  // Values below 1 fall back to the default rate.
  void SetTargetFrameRate(int fps) { _targetFrameRate = fps >= 1 ? fps : kDefaultFrameRate; }
  int QualityLevel() const { return _qualityLevel; }
  void SetQualityLevel(int level) { _qualityLevel = level; }
  engine::SleepTimeout SleepTimeout() const { return _sleepTimeout; }
  void SetSleepTimeout(engine::SleepTimeout timeout) { _sleepTimeout = timeout; }

  static constexpr int kDefaultFrameRate = 60;

 private:
  int _targetFrameRate = kDefaultFrameRate;
  // Shadows off until the player's record turns them on, as a fresh record has them.
  int _qualityLevel = 0;
  engine::SleepTimeout _sleepTimeout = engine::SleepTimeout::SystemSetting;
};

}  // namespace engine
