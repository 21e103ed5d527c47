#pragma once
// Mode and level selection: opens Mega Ramp and Free Stunts once the career is far enough,
// numbers the level buttons of both lists, shows which levels are done, next or locked, and
// hands the chosen mode, level and environment on through GameManager.

#include <functional>
#include <memory>
#include <vector>

#include "core/RideRecords.h"
#include "core/Scenes.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Scene.h"
#include "services/AdPlacement.h"
#include "ui/Picture.h"

namespace crank {

class AudioSource;
class Button;
class Slider;
class Text;

class KVT_LevelSelection : public Component {
 public:
  Scenes PreviousScene = Scenes::MainMenu;
  Scenes NextScene = Scenes::PlayerSelection;
  bool Locked = false;
  int PlayableLevels = 18;
  ObjectRef LoadingScreen;
  ObjectRef LevelsPanel;
  ObjectRef LevelsPanel_MegaRamp;
  AudioSource* ButtonClick = nullptr;
  AdPlacement SequenceID = AdPlacement::SelectionScene;
  bool LoadingSequence = false;
  std::vector<Text*> coins_bar;
  Picture current_level;
  Picture complete_level;
  Picture newFreeMode;
  std::shared_ptr<AsyncOperation> async;
  Text* progress_text = nullptr;
  Slider* fillbar = nullptr;
  ObjectRef MegaRamp_Mode_btn;  // first child: the lock mark
  ObjectRef Free_Mode_btn;
  int unlock_megaramp_mode_at_level = 0;
  int unlock_free_mode_at_level = 0;
  // The best stars of a level by mode and 1-based position; a level button shows them on its
  // child "Stars" (its star pictures, earned ones bright) once the level has any.
  std::function<int(int mode, int position)> starsOf;
  // The best medal of a level likewise, shown on the button's child "Medal" (its child
  // "Trophy" in the medal's colour) once the level has one.
  std::function<Medal(int mode, int position)> medalOf;

  void Start() override;
  void Update() override;

  void Career_Mode_Selected();
  void Mega_Ramp_Mode_Selected();
  void Free_Stunts_Mode_Selected();
  void PlayLevel(int level);
  void Select_Env(int x);
  void BackBtn();
  void ShowAds(AdPlacement id);
  void CacheButtons();
  void LevelsInit();
  void InitializeGame();

  const std::vector<Button*>& careerButtons() const { return LevelButtons; }
  const std::vector<Button*>& megaRampButtons() const { return LevelButtons_MegaRamp; }
  int selectedMode() const { return selected_mode; }
  // The button of the chosen mode's next level to play (its last one when all are done).
  Button* nextLevelButton() const;

 private:
  Routine LevelStart();
  void cacheList(GameObject* panel, std::vector<Button*>& list);
  void focusNextLevel();
  void applyLocks();
  void showStars(const std::vector<Button*>& list, int mode);

  std::vector<Button*> LevelButtons;
  std::vector<Button*> LevelButtons_MegaRamp;
  int selected_mode = 0;
};

}  // namespace crank
