#pragma once
// Pictures for Image widgets: a sprite name that is a PNG file under the assets folder
// ("CrossPromotion/Icons/<developer>/<id>.png"), or "<name>" with a file
// "sprites/<name>.png", is loaded once into a texture. Names are resource names, never
// paths out of the assets folder: anything that would leave it is not looked up.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace crank::app {

struct SpriteTexture {
  unsigned int texture = 0;
  int width = 0, height = 0;
};

class SpriteTextures {
 public:
  SpriteTextures() = default;
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // Null when the sprite has no picture (the painter draws a card instead).
  const SpriteTexture* get(const std::string& sprite);
  // The picture file a sprite name stands for, if one exists inside the assets folder.
  static std::optional<std::filesystem::path> fileOf(const std::string& sprite);

 private:
  std::map<std::string, std::optional<SpriteTexture>> cache_;
};

}  // namespace crank::app
