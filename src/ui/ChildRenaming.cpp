/*
 * Builds names by cutting the pattern at its marker and putting the padded number into the gap;
 * Rename counts the direct children from 1.
 */
#include "ui/ChildRenaming.h"

#include <cstdio>

#include "platform/engine/GameObject.h"

namespace crank {
namespace {

// Cuts text at every occurrence of any marker, keeping empty pieces.
std::vector<std::string> cutAt(const std::string& text, const std::vector<std::string>& markers) {
  std::vector<std::string> pieces;
  std::string current;
  size_t i = 0;
  while (i < text.size()) {
    bool cut = false;
    for (const auto& m : markers) {
      // An empty marker would match everywhere without moving i on, and the loop would not end.
      if (!m.empty() && text.compare(i, m.size(), m) == 0) {
        pieces.push_back(current);
        current.clear();
        i += m.size();
        cut = true;
        break;
      }
    }
    if (!cut) current += text[i++];
  }
  // Added even when empty, so there is at least one piece and pieces[0] is valid for an empty
  // Name.
  pieces.push_back(current);
  return pieces;
}

}  // namespace

std::string ChildRenaming::nameFor(int Index) const {
  const auto pieces = cutAt(Name, split);
  const int rule = static_cast<int>(_rule);
  if (rule < 0 || rule > 2) return pieces[0];
  char number[32];
  // The width is rule + 1: DoubleZero (2) writes 7 as 007, while 1234 keeps all its digits.
  std::snprintf(number, sizeof number, "%0*d", rule + 1, Index);
  return pieces[0] + number + (pieces.size() > 1 ? pieces[1] : std::string());
}

void ChildRenaming::Rename(GameObject& obj, int Index) { obj.setName(nameFor(Index)); }

void ChildRenaming::Rename() {
  int i = 1;
  for (Transform* child : transform().children()) Rename(child->gameObject(), i++);
}

}  // namespace crank
