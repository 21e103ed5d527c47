/*
 * Looks up a fitted text by font, text, size and box, and on a miss wraps it and measures its
 * lines before storing both.
 */
#include "app/window/ui/TextFitCache.h"

#include <functional>

namespace crank::app {

size_t TextFitCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<std::string>{}(k.text);
  for (size_t part : {std::hash<const void*>{}(k.font), std::hash<float>{}(k.size),
                      std::hash<float>{}(k.width), std::hash<float>{}(k.height)})
    h ^= part + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

const FittedLines& TextFitCache::fit(const void* font, const TextFit::Measure& measure,
                                     const std::string& text, float size, float width,
                                     float height) {
  // The measure is not part of the key, so one font pointer must go with one way of measuring.
  Key key{font, text, size, width, height};
  if (auto it = entries_.find(key); it != entries_.end()) return it->second;
  // Clearing ends the life of every reference handed out before, so callers should use the result
  // before asking for another.
  if (entries_.size() >= kMostEntries) entries_.clear();
  FittedLines fitted{TextFit::fit(measure, text, size, width, height), {}};
  fitted.widths.reserve(fitted.text.lines.size());
  for (const std::string& line : fitted.text.lines)
    fitted.widths.push_back(measure(fitted.text.size, line));
  return entries_.emplace(std::move(key), std::move(fitted)).first->second;
}

}  // namespace crank::app
