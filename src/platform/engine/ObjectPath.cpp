/*
 * Turns an object into a path and a path back into an object. Both directions count same-named
 * siblings in the order siblingsUnder() returns them, so a change to that order or to the "[k]"
 * form affects both.
 */
#include "platform/engine/ObjectPath.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace crank {

namespace {

// Objects sharing one parent (nullptr: the roots), in their order.
std::vector<GameObject*> siblingsUnder(Runtime& rt, const Transform* parent) {
  std::vector<GameObject*> out;
  if (parent) {
    for (Transform* child : parent->children()) out.push_back(&child->gameObject());
    return out;
  }
  // Roots have no parent to list them, so they are picked out of all the runtime's objects.
  for (const auto& o : rt.objects())
    if (o && !o->transform().parent()) out.push_back(o.get());
  return out;
}

// Three siblings named "Btn" give "Btn", "Btn[1]" and "Btn[2]"; a lone object named "A[1]" gives
// "A[1][0]".
std::string segmentOf(Runtime& rt, const GameObject& object) {
  int sameNameBefore = 0;
  for (GameObject* s : siblingsUnder(rt, object.transform().parent())) {
    if (s == &object) break;
    if (s->name() == object.name()) ++sameNameBefore;
  }
  // A name that itself ends in "]" always carries its index, so it reads back as a name.
  const bool plain = sameNameBefore == 0 && (object.name().empty() || object.name().back() != ']');
  return plain ? object.name() : object.name() + "[" + std::to_string(sameNameBefore) + "]";
}

}  // namespace

std::string objectPath(const GameObject& object) {
  Runtime& rt = object.runtime();
  std::string path = segmentOf(rt, object);
  // Climbs from the object to its root, so each ancestor goes in front.
  for (const Transform* t = object.transform().parent(); t; t = t->parent())
    path = segmentOf(rt, t->gameObject()) + "/" + path;
  return path;
}

GameObject* findObjectByPath(Runtime& rt, const std::string& path) {
  const Transform* parent = nullptr;
  GameObject* found = nullptr;
  std::string_view rest = path;
  // An empty path never enters the loop and gives nullptr; a single trailing slash leaves rest
  // empty and changes nothing.
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    std::string_view segment = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    int index = 0;
    if (!segment.empty() && segment.back() == ']') {
      // The last bracket is the index: "A[1][0]" means the first object named "A[1]".
      const size_t open = segment.rfind('[');
      if (open == std::string_view::npos) return nullptr;
      const std::string_view digits = segment.substr(open + 1, segment.size() - open - 2);
      const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
      // The whole text between the brackets must be a number, so "A[]" and "A[1x]" find nothing.
      if (ec != std::errc() || end != digits.data() + digits.size() || index < 0) return nullptr;
      segment = segment.substr(0, open);
    }
    found = nullptr;
    for (GameObject* s : siblingsUnder(rt, parent)) {
      if (s->name() != segment) continue;
      // Counts down on matching names only: "Btn[2]" passes over two and takes the third.
      if (index-- == 0) {
        found = s;
        break;
      }
    }
    if (!found) return nullptr;
    parent = &found->transform();
  }
  return found;
}

}  // namespace crank
