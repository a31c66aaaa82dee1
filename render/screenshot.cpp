/*
 * Checks the size of a pixel buffer and writes it as a PNG through stb.
 */
#include "render/screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace render {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
  // The writer gets only a pointer and trusts the dimensions: 540 x 960 must bring 2,073,600
  // bytes.
  if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    error = "screenshot has the wrong number of pixels";
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = "cannot write the screenshot to " + path;
    return false;
  }
  return true;
}

}  // namespace render
