#include "engine/audio/queue_feed.h"

#include <algorithm>
#include <cmath>

namespace engine {

QueueFeed::QueueFeed(int sampleRate, float cushionSeconds, float ceilingSeconds)
    : _cushion(static_cast<std::size_t>(std::lround(cushionSeconds * static_cast<float>(sampleRate)))),
      _ceiling(ceilingSeconds),
      _fade(std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(kFadeSeconds * static_cast<float>(sampleRate))))) {}

const std::vector<float>& QueueFeed::Next(std::span<const float> mixed, float queuedSeconds) {
  _out.clear();
  if (queuedSeconds > _ceiling) {
    // Dropped: what is queued ends on the held samples, faded to silence.
    for (std::size_t i = 0; i < _held.size(); ++i)
      _out.push_back(_held[i] * static_cast<float>(_held.size() - 1 - i) / static_cast<float>(_held.size()));
    _held.clear();
    _fadeIn = true;
    return _out;
  }
  if (queuedSeconds <= 0.f) {
    // Dry: the held samples are too late to play now; the sound restarts behind the cushion.
    _held.clear();
    _fadeIn = true;
    _out.assign(_cushion, 0.f);
  }
  const std::size_t start = _out.size();
  _out.insert(_out.end(), _held.begin(), _held.end());
  _out.insert(_out.end(), mixed.begin(), mixed.end());
  if (_fadeIn) {
    const std::size_t n = std::min(_fade, _out.size() - start);
    for (std::size_t i = 0; i < n; ++i) _out[start + i] *= static_cast<float>(i) / static_cast<float>(n);
    _fadeIn = false;
  }
  const std::size_t keep = std::min(_fade, _out.size() - start);
  _held.assign(_out.end() - static_cast<std::ptrdiff_t>(keep), _out.end());
  _out.resize(_out.size() - keep);
  return _out;
}

}  // namespace engine
