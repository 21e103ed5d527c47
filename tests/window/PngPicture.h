#pragma once
// A PNG read back for checks on what a frame showed.

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace crank::test {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // top row first
  std::array<int, 3> at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

// An empty picture when the file cannot be read.
Picture readPng(const std::filesystem::path& file);

}  // namespace crank::test
