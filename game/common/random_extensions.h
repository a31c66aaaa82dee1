#pragma once
// Chance rolls and picks over a generator the caller names: in play, its world's
// (GetWorld().Get<engine::Random>()).
#include <cstddef>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <vector>

#include "engine/services/random.h"

class RandomExtensions {
 public:
  // True with probability `chanceOfTrue` (a fraction): chance >= a draw from [0, 1].
  static bool CheckChance(engine::Random& random, float chanceOfTrue);

  // One element drawn uniformly; std::out_of_range for an empty array.
  template <std::ranges::random_access_range Array>
  static std::ranges::range_value_t<Array> GetRandomElement(engine::Random& random, const Array& array);

  // `count` independent draws (an element may come more than once); std::out_of_range for an
  // empty array, std::invalid_argument for a negative count.
  template <std::ranges::random_access_range Array>
  static std::vector<std::ranges::range_value_t<Array>> GetRandomElements(engine::Random& random, const Array& array,
                                                                      int count);

 private:
  static void RequireElements(std::size_t size);
  static std::size_t DrawIndex(engine::Random& random, std::size_t size);
};

template <std::ranges::random_access_range Array>
std::ranges::range_value_t<Array> RandomExtensions::GetRandomElement(engine::Random& random, const Array& array) {
  const auto size = static_cast<std::size_t>(std::ranges::size(array));
  RequireElements(size);
  const std::size_t i = DrawIndex(random, size);
  return std::ranges::begin(array)[static_cast<std::ptrdiff_t>(i)];
}

template <std::ranges::random_access_range Array>
std::vector<std::ranges::range_value_t<Array>> RandomExtensions::GetRandomElements(engine::Random& random,
                                                                                   const Array& array, int count) {
  const auto size = static_cast<std::size_t>(std::ranges::size(array));
  RequireElements(size);
  if (count < 0) throw std::invalid_argument("count must not be negative");
  std::vector<std::ranges::range_value_t<Array>> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int n = 0; n < count; ++n)
    out.push_back(std::ranges::begin(array)[static_cast<std::ptrdiff_t>(DrawIndex(random, size))]);
  return out;
}
