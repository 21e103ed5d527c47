#pragma once
// Fits a text into its widget's box: word-wrapped lines (explicit newlines kept) at the
// largest size, down to a share of the wanted one, at which the lines fit the box's height
// and no word sticks out. A label of a word or two a line ("Day 7\n1000 coins") rather
// shrinks a little than breaks a line in two, so a tile reads the way it was written.

#include <functional>
#include <string>
#include <vector>

namespace crank::app {

struct FittedText {
  float size = 0.0f;
  std::vector<std::string> lines;
};

class TextFit {
 public:
  static constexpr float kLineHeight = 1.15f;   // of the font size
  static constexpr float kSmallestShare = 0.6f;  // of the wanted size
  // Width in pixels of a line at a font size.
  using Measure = std::function<float(float size, const std::string& line)>;

  static FittedText fit(const Measure& measure, const std::string& text, float size, float width, float height);
  static std::vector<std::string> wrap(const Measure& measure, const std::string& text, float size, float width);
};

}  // namespace crank::app
