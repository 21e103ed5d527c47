#include "app/window/ui/TextFit.h"

#include <algorithm>
#include <optional>
#include <sstream>

namespace crank::app {

std::vector<std::string> TextFit::wrap(const Measure& measure, const std::string& text, float size, float width) {
  std::vector<std::string> lines;
  std::istringstream paragraphs(text);
  std::string para;
  while (std::getline(paragraphs, para)) {
    std::istringstream words(para);
    std::string word, line;
    while (words >> word) {
      const std::string candidate = line.empty() ? word : line + " " + word;
      if (!line.empty() && measure(size, candidate) > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
    }
    lines.push_back(line);
  }
  return lines;
}

FittedText TextFit::fit(const Measure& measure, const std::string& text, float size, float width, float height) {
  // Only labels of a word or two a line keep their lines whole; sentences wrap as usual.
  size_t paragraphs = 0, longest = 0;
  {
    std::istringstream in(text);
    std::string para, word;
    while (std::getline(in, para)) {
      ++paragraphs;
      std::istringstream words(para);
      size_t n = 0;
      while (words >> word) ++n;
      longest = std::max(longest, n);
    }
  }
  const bool label = longest <= 2;
  auto fits = [&](const FittedText& t) {
    if (static_cast<float>(t.lines.size()) * t.size * kLineHeight > height) return false;
    return std::all_of(t.lines.begin(), t.lines.end(),
                       [&](const std::string& l) { return measure(t.size, l) <= width; });
  };
  // The largest size that fits; a label takes the largest that keeps its lines whole before
  // any that would break them. Sizes are tried from the largest down, only as far as needed.
  std::optional<FittedText> firstFit;
  FittedText last;
  for (float s = size; s >= size * kSmallestShare - 1e-3f; s *= 0.92f) {
    FittedText t{s, wrap(measure, text, s, width)};
    if (fits(t)) {
      if (!label || t.lines.size() <= paragraphs) return t;
      if (!firstFit) firstFit = t;
    }
    last = std::move(t);
  }
  return firstFit ? *firstFit : last;
}

}  // namespace crank::app
