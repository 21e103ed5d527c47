#pragma once
// Names of the keys and axes that every input device writes and the game reads. Letters and
// digits are their upper-case character ("F", "2"); the others are spelled out here.

namespace crank::keys {

inline constexpr const char* kVertical = "Vertical";      // axis: pedal +1, brake -1
inline constexpr const char* kHorizontal = "Horizontal";  // axis: right +1, left -1

inline constexpr const char* kSpace = "Space";
inline constexpr const char* kSlash = "Slash";
inline constexpr const char* kEscape = "Escape";
inline constexpr const char* kReturn = "Return";
inline constexpr const char* kTab = "Tab";
inline constexpr const char* kBackspace = "Backspace";
inline constexpr const char* kLeftShift = "LeftShift";
inline constexpr const char* kRightShift = "RightShift";
inline constexpr const char* kLeftControl = "LeftControl";
inline constexpr const char* kRightControl = "RightControl";
inline constexpr const char* kUpArrow = "UpArrow";
inline constexpr const char* kDownArrow = "DownArrow";
inline constexpr const char* kLeftArrow = "LeftArrow";
inline constexpr const char* kRightArrow = "RightArrow";

}  // namespace crank::keys
