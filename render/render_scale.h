#pragma once
// The share of the window's width and height at which the 3D scene is drawn. The scale follows
// how long frames take against the target rate: it steps down when frames run over, back up
// when they have room, half a second's frames at a time so the picture does not flicker between
// sizes. A step down must pay: when the next window is not clearly quicker (the frame's cost
// lies elsewhere than in its pixels) the step is taken back and the scale holds there for a
// while. It never goes below a scale that visibly blurs the field.
namespace render {

class RenderScale {
 public:
  struct Range {
    float floor = 1.f;
    float ceiling = 1.f;
  };
  static constexpr float kStep = 0.05f;
  static constexpr int kWindowFrames = 30;
  // A step down that shortens frames by less than this share is taken back.
  static constexpr float kMinGain = 0.04f;
  // Windows a scale that did not help is held before a step down is tried again.
  static constexpr int kHoldWindows = 20;

  static Range ForQuality(int qualityLevel);

  // Keeps the current scale within the new range; starts at its ceiling the first time.
  void SetRange(Range range);
  const Range& GetRange() const { return _range; }
  float Current() const { return _current; }
  // One frame's work in seconds at `targetFps`; true when this frame moved the scale.
  bool AddFrame(float seconds, int targetFps);

 private:
  void Set(float scale);

  bool StepDown(float mean, int steps);

  Range _range;
  float _current = 1.f;
  bool _ranged = false;
  int _frames = 0;
  float _sum = 0.f;
  // The last step down, judged by the window after it.
  bool _judging = false;
  float _meanBeforeStep = 0.f;
  float _scaleBeforeStep = 1.f;
  // Below this the scale did not help; kept for `_holdWindows` more windows.
  float _lowest = 0.f;
  int _holdWindows = 0;
};

}  // namespace render
