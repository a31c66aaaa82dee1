#include "engine/services/random.h"

#include <algorithm>
#include <random>

#include "engine/core/world.h"

namespace engine {

namespace {

// A compiler extension (GCC and Clang), named once so pedantic builds accept it.
__extension__ typedef unsigned __int128 Uint128;

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t EntropySeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

constexpr std::uint32_t kFloatSteps = (1u << 24) - 1;  // every step exact in a float

}  // namespace

Random::Random() : Random(EntropySeed()) {}

Random::Random(std::uint64_t seed) { Seed(seed); }

void Random::Seed(std::uint64_t seed) {
  // SplitMix64 never yields an all-zero state from any seed.
  for (auto& word : _s) word = SplitMix64(seed);
}

std::uint64_t Random::Next() {
  const std::uint64_t result = Rotl(_s[1] * 5, 7) * 9;
  const std::uint64_t t = _s[1] << 17;
  _s[2] ^= _s[0];
  _s[3] ^= _s[1];
  _s[1] ^= _s[2];
  _s[0] ^= _s[3];
  _s[2] ^= t;
  _s[3] = Rotl(_s[3], 45);
  return result;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
  // Lemire's multiply-and-reject: unbiased, and usually one draw.
  Uint128 m = static_cast<Uint128>(Next()) * span;
  std::uint64_t low = static_cast<std::uint64_t>(m);
  if (low < span) {
    const std::uint64_t threshold = (0 - span) % span;
    while (low < threshold) {
      m = static_cast<Uint128>(Next()) * span;
      low = static_cast<std::uint64_t>(m);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 64));
}

float Random::Value() {
  const std::uint32_t step = static_cast<std::uint32_t>(Next() >> 40);  // 0 .. kFloatSteps
  return static_cast<float>(step) / static_cast<float>(kFloatSteps);
}

float Random::Range(float min, float max) {
  const float t = Value();
  // Exact at both ends; the clamp keeps rounding from stepping outside.
  const float v = (1.f - t) * min + t * max;
  return std::clamp(v, std::min(min, max), std::max(min, max));
}


}  // namespace engine
