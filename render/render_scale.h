#pragma once
// The share of the window's width and height at which the 3D scene is drawn. Software
// rendering is fill-bound, so the scale follows how long frames take against the target rate:
// it steps down when frames run over, back up when they have room, half a second's frames at a
// time so the picture does not flicker between sizes. The quality level sets how far it goes.
namespace render {

class RenderScale {
 public:
  struct Range {
    float floor = 1.f;
    float ceiling = 1.f;
  };
  static constexpr float kStep = 0.05f;
  static constexpr int kWindowFrames = 30;

  static Range ForQuality(int qualityLevel);

  // Keeps the current scale within the new range; starts at its ceiling the first time.
  void SetRange(Range range);
  const Range& GetRange() const { return _range; }
  float Current() const { return _current; }
  // One frame's work in seconds at `targetFps`; true when this frame moved the scale.
  bool AddFrame(float seconds, int targetFps);

 private:
  void Set(float scale);

  Range _range;
  float _current = 1.f;
  bool _ranged = false;
  int _frames = 0;
  float _sum = 0.f;
};

}  // namespace render
