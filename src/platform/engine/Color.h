/*
 * A plain value of four floats with named colours that can be used in constant expressions.
 */
#pragma once
// RGBA colour, components 0..1.

namespace crank {

struct Color {
  // A default Color is opaque white, not clear.
  float r = 1, g = 1, b = 1, a = 1;
  // Compares components exactly, with no tolerance for rounding.
  bool operator==(const Color&) const = default;

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

}  // namespace crank
