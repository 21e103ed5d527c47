/*
 * Switches panels on and off by name. Show, Hide and ShowOnly go through find, which warns about
 * an unknown name and returns null, so a wrong name changes nothing. The first Update hides the
 * panels listed in hideAfterStart.
 */
#include "ui/PanelSwitcher.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace crank {

void PanelSwitcher::add(std::string name, GameObject& object, std::string group) {
  panels.push_back({std::move(name), ObjectRef(object), std::move(group)});
}

PanelSwitcher::Panel* PanelSwitcher::find(const std::string& name) {
  // With duplicate names the first in the list wins.
  for (auto& p : panels)
    if (p.name == name) return &p;
  Log::warning("No panel named '" + name + "' in this scene");
  return nullptr;
}

void PanelSwitcher::Show(std::string name) {
  if (Panel* p = find(name); p && p->object) p->object->SetActive(true);
}

void PanelSwitcher::Hide(std::string name) {
  if (Panel* p = find(name); p && p->object) p->object->SetActive(false);
}

void PanelSwitcher::ShowOnly(std::string name) {
  Panel* chosen = find(name);
  if (!chosen) return;
  // A chosen panel without a group hides no other.
  for (auto& p : panels)
    if (&p != chosen && !chosen->group.empty() && p.group == chosen->group && p.object)
      p.object->SetActive(false);
  if (chosen->object) chosen->object->SetActive(true);
}

std::vector<std::string> PanelSwitcher::shownPanels() const {
  std::vector<std::string> out;
  // A panel that is switched on under an inactive parent is not listed.
  for (auto& p : panels)
    if (p.object && p.object->activeInHierarchy()) out.push_back(p.name);
  return out;
}

void PanelSwitcher::Update() {
  // The first frame's Start calls have all run by now.
  if (startHidden_) return;
  startHidden_ = true;
  for (auto& n : hideAfterStart) Hide(n);
}

}  // namespace crank
