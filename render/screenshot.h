#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace render {

// Writes top-down RGBA pixels as a PNG; false, with `error` set, when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace render
