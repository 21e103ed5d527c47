#pragma once
// Names of the keys and axes that every input device writes and the game reads. Letters and
// digits are their upper-case character ("F", "2"); the others are spelled out here.

#include <string_view>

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

// Every key name a device can write: A-Z, 0-9, F1-F12 and the spelled-out ones above.
inline bool isKeyName(std::string_view name) {
  if (name.size() == 1) return (name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9');
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
    int n = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return false;
      n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= 12 && name[1] != '0';
  }
  for (const char* k : {kSpace, kSlash, kEscape, kReturn, kTab, kBackspace, kLeftShift, kRightShift, kLeftControl,
                        kRightControl, kUpArrow, kDownArrow, kLeftArrow, kRightArrow})
    if (name == k) return true;
  return false;
}

inline bool isAxisName(std::string_view name) { return name == kVertical || name == kHorizontal; }

}  // namespace crank::keys
