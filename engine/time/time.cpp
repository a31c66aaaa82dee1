/*
 * Moves both clocks and the frame count on by one frame; a negative delta counts as zero.
 */
#include "engine/time/time.h"

namespace engine {

void Time::Advance(float realDelta) {
  if (realDelta < 0.f) realDelta = 0.f;
  _realDelta = realDelta;
  _delta = realDelta * _scale;
  _realTime += realDelta;
  _gameTime += _delta;
  ++_frame;
}

}  // namespace engine
