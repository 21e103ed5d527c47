/*
 * Resolves a sprite name to a PNG under the assets folder, uploads it as an OpenGL texture on
 * first request and answers later requests from a map. The first load and the destructor both make
 * GL calls, so each needs the context to be current.
 */
#include "app/window/ui/SpriteTextures.h"

#include <stb_image.h>

#include "app/window/gl/GlApi.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

namespace crank::app {

namespace fs = std::filesystem;

SpriteTextures::~SpriteTextures() {
  for (auto& [name, t] : cache_)
    if (t) glDeleteTextures(1, &t->texture);
}

std::optional<fs::path> SpriteTextures::fileOf(const std::string& sprite) {
  if (sprite.empty() || sprite.size() > 256 || sprite.find('\0') != std::string::npos) return std::nullopt;
  const fs::path name(sprite);
  if (name.is_absolute() || sprite.find('\\') != std::string::npos) return std::nullopt;
  for (const auto& part : name)
    if (part == "..") return std::nullopt;
  // A name ending in .png is taken relative to the assets folder, so "a/b.png" stays as it is
  // while "star" becomes "sprites/star.png".
  const bool png = name.extension() == ".png";
  const fs::path candidate = png ? Assets::path(sprite) : Assets::path("sprites/" + sprite + ".png");
  std::error_code ec;
  if (!fs::is_regular_file(candidate, ec)) return std::nullopt;
  // Links inside the assets folder may not point out of it either.
  const fs::path root = fs::weakly_canonical(Assets::root(), ec);
  const fs::path real = fs::weakly_canonical(candidate, ec);
  if (ec) return std::nullopt;
  // Whole path components are compared, so a root of /a/assets matches /a/assets/x.png but not
  // /a/assets2/x.png.
  auto [r, c] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
  if (r != root.end()) return std::nullopt;
  return real;
}

const SpriteTexture* SpriteTextures::get(const std::string& sprite) {
  auto it = cache_.find(sprite);
  // Failures are cached as empty entries too, so a missing file is neither looked up nor logged
  // again every frame.
  if (it != cache_.end()) return it->second ? &*it->second : nullptr;
  std::optional<SpriteTexture> loaded;
  if (auto file = fileOf(sprite)) {
    int w = 0, h = 0, channels = 0;
    if (unsigned char* pixels = stbi_load(file->string().c_str(), &w, &h, &channels, 4)) {
      SpriteTexture t{0, w, h};
      glGenTextures(1, &t.texture);
      glBindTexture(GL_TEXTURE_2D, t.texture);
      // Only level 0 is uploaded, and GL's default minifying filter would need mipmaps.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
      stbi_image_free(pixels);
      loaded = t;
    } else {
      Log::warning("Cannot read the picture " + file->string());
    }
  }
  // Map nodes do not move, so the returned pointer stays good until this object is destroyed.
  auto& slot = cache_[sprite] = loaded;
  return slot ? &*slot : nullptr;
}

}  // namespace crank::app
