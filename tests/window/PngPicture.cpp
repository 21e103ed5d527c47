/*
 * Decodes an image with stb_image to three bytes a pixel and copies it into a Picture, releasing
 * the decoder's buffer afterwards.
 */
#include "PngPicture.h"

#include <stb_image.h>

namespace crank::test {

Picture readPng(const std::filesystem::path& file) {
  Picture p;
  int channels = 0;
  unsigned char* data = stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 3);
  if (!data) return p;
  p.rgb.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
  stbi_image_free(data);
  return p;
}

}  // namespace crank::test
