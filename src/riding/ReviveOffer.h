#pragma once
// Offers a rewarded video to carry on when an attempt is lost while a respawn can still help
// (the revive budget is not spent: in practice, the clock ran out). The offer panel comes up
// with the loss, above the failed panel; its watch button only works once the game has frozen
// on the failed panel (so a respawn can never be undone by the level's own outcome steps) and a
// video is ready.
// Declining is wired to the level controller's failure report.

#include "platform/engine/Component.h"
#include "platform/engine/ComponentRef.h"
#include "platform/engine/ObjectRef.h"
#include "platform/widgets/Widgets.h"

namespace crank {

class ReviveOffer : public Component {
 public:
  ObjectRef panel;                  // the revive-offer panel
  ObjectRef failedPanel;            // the level-failed panel under it
  ComponentRef<Button> watchButton;  // on the panel; carries the rewarded-video offer

  void Update() override;

  bool offered() const { return offered_; }

 private:
  bool wasLost_ = false;
  bool offered_ = false;  // one offer per scene: a respawn cannot bring the clock back twice
};

}  // namespace crank
