#pragma once
// Fitted texts kept from frame to frame: a widget's text is fitted to its box (and its lines
// measured) once, not again every frame while neither the text nor the box changes. Boxes of
// a panel that slides keep their size, so they hit too. Old entries are dropped all at once
// when there are many (a clock's text is new every second).

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/window/ui/TextFit.h"

namespace crank::app {

struct FittedLines {
  FittedText text;
  std::vector<float> widths;  // of each line at the fitted size, in pixels
};

class TextFitCache {
 public:
  static constexpr size_t kMostEntries = 256;
  // `font` tells apart measures of different fonts; it is only compared, never read.
  const FittedLines& fit(const void* font, const TextFit::Measure& measure, const std::string& text,
                         float size, float width, float height);
  size_t entries() const { return entries_.size(); }

 private:
  struct Key {
    const void* font;
    std::string text;
    float size, width, height;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  std::unordered_map<Key, FittedLines, KeyHash> entries_;
};

}  // namespace crank::app
