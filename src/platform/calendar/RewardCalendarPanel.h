#pragma once
// The calendar's own panel: the seven day cards, the daily claim button and the timed bonus
// button, kept up to date every frame. Its claim operations are what the buttons call.

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace crank {

class Button;
class Image;
class Text;

class RewardCalendarPanel : public Component {
 public:
  std::vector<Image*> dayCards;  // one per day, highlighted when it is the next to claim
  std::vector<Text*> dayLabels;
  Button* dailyButton = nullptr;
  Text* dailyLabel = nullptr;
  Button* timedButton = nullptr;
  Text* timedLabel = nullptr;
  Color cardColor{0.16f, 0.2f, 0.3f, 1.0f};
  Color nextCardColor{0.95f, 0.65f, 0.1f, 1.0f};
  Color claimedCardColor{0.2f, 0.45f, 0.25f, 1.0f};

  void Start() override;
  void Update() override;

  void ClaimDaily();
  void ClaimTimed();
  void Refresh();
};

}  // namespace crank
