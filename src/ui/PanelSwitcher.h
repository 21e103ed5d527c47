#pragma once
// Shows and hides a scene's panels by name, for buttons (open help, close a dialogue, pick the
// level grid of a mode). Panels of one group replace each other. Some panels have to be active
// while the scene's controllers start (their buttons are collected then) and are hidden right
// after: list them in hideAfterStart.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

namespace crank {

class PanelSwitcher : public Component {
 public:
  struct Panel {
    std::string name;
    ObjectRef object;
    std::string group;  // empty: on its own
  };
  std::vector<Panel> panels;
  std::vector<std::string> hideAfterStart;

  void add(std::string name, GameObject& object, std::string group = {});

  void Show(std::string name);
  void Hide(std::string name);
  void ShowOnly(std::string name);  // shows it and hides the others of its group

  // Names of the listed panels that are shown now, in list order.
  std::vector<std::string> shownPanels() const;

  void Update() override;

 private:
  Panel* find(const std::string& name);
  bool startHidden_ = false;
};

}  // namespace crank
