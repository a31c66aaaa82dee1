#pragma once
// The shared pseudo-random generator. The engine (xoshiro256**) and the mapping to ranges are
// written here rather than taken from <random>'s distributions, whose results differ between
// standard libraries: the same seed gives the same numbers with every compiler.
#include <array>
#include <cstdint>

namespace engine {

class Random {
 public:
  // Seeded from the system's entropy source.
  Random();
  explicit Random(std::uint64_t seed);

  void Seed(std::uint64_t seed);

  // Uniform in [min, max); returns min when max <= min.
  int Range(int min, int max);
  // Uniform in [min, max], both ends included (either order of the bounds).
  float Range(float min, float max);
  // Uniform in [0, 1], both ends included.
  float Value();

  // The raw 64-bit output.
  std::uint64_t Next();

 private:
  std::array<std::uint64_t, 4> _s{};
};

}  // namespace engine
