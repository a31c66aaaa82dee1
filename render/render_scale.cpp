#include "render/render_scale.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {
// Frames are held a little under budget, so that jitter does not cost the target rate; one
// step up from a frame this quick (pixels grow with the square of the scale) stays under it.
constexpr float kOver = 0.95f;
constexpr float kFarOver = 1.4f;
constexpr float kRoom = 0.65f;
}  // namespace

RenderScale::Range RenderScale::ForQuality(int qualityLevel) {
  // Below three quarters the ring stair-steps and the tower goes soft: not worth any frame rate.
  // Shadows cost fill of their own, so the higher level may need the whole of that range.
  if (qualityLevel >= 1) return {0.75f, 1.f};
  return {0.75f, 1.f};
}

void RenderScale::SetRange(Range range) {
  range.floor = std::clamp(range.floor, kStep, 1.f);
  range.ceiling = std::clamp(range.ceiling, range.floor, 1.f);
  const bool first = !_ranged;
  _ranged = true;
  _range = range;
  Set(first ? range.ceiling : _current);
}

void RenderScale::Set(float scale) {
  // Whole steps, so the offscreen target takes few sizes.
  const float stepped = std::round(scale / kStep) * kStep;
  _current = std::clamp(stepped, _range.floor, _range.ceiling);
}

bool RenderScale::AddFrame(float seconds, int targetFps) {
  if (!(seconds >= 0.f) || targetFps <= 0) return false;
  const float budget = 1.f / static_cast<float>(targetFps);
  // A single hitch (a load, a first draw) must not count for half a second of frames.
  _sum += std::min(seconds, 4.f * budget);
  if (++_frames < kWindowFrames) return false;
  const float mean = _sum / static_cast<float>(_frames);
  _frames = 0;
  _sum = 0.f;
  const float before = _current;
  if (_judging) {
    _judging = false;
    if (mean > _meanBeforeStep * (1.f - kMinGain)) {
      Set(_scaleBeforeStep);
      _lowest = _current;
      _holdWindows = kHoldWindows;
      return _current != before;
    }
  }
  if (_holdWindows > 0 && --_holdWindows == 0) _lowest = 0.f;
  if (mean > budget * kOver) StepDown(mean, mean > budget * kFarOver ? 2 : 1);
  else if (mean < budget * kRoom) Set(_current + kStep);
  return _current != before;
}

bool RenderScale::StepDown(float mean, int steps) {
  const float from = _current;
  Set(std::max(_current - static_cast<float>(steps) * kStep, _lowest));
  if (_current >= from) return false;
  _judging = true;
  _meanBeforeStep = mean;
  _scaleBeforeStep = from;
  return true;
}

}  // namespace render
