#include "game/common/random_extensions.h"

#include <climits>

bool RandomExtensions::CheckChance(engine::Random& random, float chanceOfTrue) {
  return chanceOfTrue >= random.Range(0.f, 1.f);
}

void RandomExtensions::RequireElements(std::size_t size) {
  if (size == 0) throw std::out_of_range("Array must have at least one element");
}

std::size_t RandomExtensions::DrawIndex(engine::Random& random, std::size_t size) {
  // The generator draws ints; arrays beyond INT_MAX elements are out of its reach.
  const int limit = size > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(size);
  return static_cast<std::size_t>(random.Range(0, limit));
}
