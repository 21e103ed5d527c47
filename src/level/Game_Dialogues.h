#pragma once
// The gameplay scene's panels and labels that the level controller shows, hides and fills.

#include "platform/engine/ComponentRef.h"
#include "platform/engine/ObjectRef.h"
#include "platform/widgets/Widgets.h"

namespace crank {

struct Game_Dialogues {
  ObjectRef LevelComplete;
  ObjectRef FinalComplete;
  ObjectRef LevelFailed;
  ObjectRef ReviveLevel;
  ObjectRef ReasonObject;
  ComponentRef<Image> GameOverLogo;
  ComponentRef<Text> GameOverText;
  ObjectRef GameExit;
  ObjectRef PauseMenu;
  ObjectRef HelpScreen;
  ObjectRef LoadingScreen;
  ObjectRef Timer;
  ComponentRef<Text> Timer_txt;
  ComponentRef<Text> InstructionText;
  ObjectRef Stars_anim;
};

}  // namespace crank
