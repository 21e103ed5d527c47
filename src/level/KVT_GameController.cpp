// Level start-up: the start sequence, level numbering, content, objectives and clock start.

#include "level/KVT_GameController.h"

#include "core/GameManager.h"
#include "core/GameStartup.h"
#include "core/SaveData.h"
#include "platform/audio/Audio.h"
#include "platform/engine/DisplaySettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "services/AnalyticsLogger.h"

namespace crank {

namespace {
// Added to a mode's own level number to give its place in the one level table.
constexpr int kMegaRampOffset = 55;
constexpr int kFreeStuntsOffset = 65;
}  // namespace

KVT_GameController::KVT_GameController() : PlayableLevels(6) {}

// Sound, clock and display are set before Init() builds the level. The event name is made after
// it, because Init() may raise CurrentLevel and the name is taken from that number.
void KVT_GameController::Start() {
  auto& gm = GameManager::Instance();
  gm.GameStatus.clear();
  AudioListener::setVolume(gm.volumeValue);
  Time::setTimeScale(1.0f);
  AudioListener::setPause(false);
  DisplaySettings::setTargetFrameRate(300);
  DisplaySettings::setVSyncCount(0);
  DisplaySettings::setSleepTimeout(DisplaySettings::kNeverSleep);
  Init();
  gm.ReviveCount = 0;
  // Overrides the unpausing above when the player has music off; without a record the sound stays
  // unpaused.
  if (SaveData* sd = saveData()) AudioListener::setPause(!sd->MusicOn);
  const std::string name = levelEventName("started");
  AnalyticsLogger::Event(name, name, "started");
  showControlsCaption();
}

// The qualified call reaches the free function; without crank:: the name would find this method
// and call itself without end.
void KVT_GameController::InitializeGame() { crank::InitializeGame(); }

// The order matters: the number is settled first, SpecifyCurrentLevel() copies it to currentLevel,
// and the three steps after that look up the level by it.
void KVT_GameController::Init() {
  auto& gm = GameManager::Instance();
  if (!gm.Initialized) InitializeGame();
  // The raised number stays in GameManager, so a reload (retry, next level) must not raise it again.
  const int number = levelNumberFor(gm.CurrentMode, gm.CurrentLevel);
  if (gm.CurrentMode == 3 && number != gm.CurrentLevel) Log::message("in free");
  gm.CurrentLevel = number;
  SpecifyCurrentLevel();
  InitializeLevel();
  ActivateLevel();
  LevelSpecificDecisions();
}

// In mode 2 level 3 becomes 58, and 58 passed in again is above 55 and comes back unchanged. In
// mode 3 level 4 becomes 69 in the same way. Other modes keep their number.
int KVT_GameController::levelNumberFor(int mode, int level) {
  if (mode == 2 && level <= kMegaRampOffset) return level + kMegaRampOffset;
  if (mode == 3 && level <= kFreeStuntsOffset) return level + kFreeStuntsOffset;
  return level;
}

void KVT_GameController::SpecifyCurrentLevel() { currentLevel = GameManager::Instance().CurrentLevel; }

// A number outside the table gives a shared empty entry, so callers see no objectives or items
// instead of indexing past the end. The entry is static because a reference to it is returned.
const Level_Data& KVT_GameController::currentLevelData() const {
  static const Level_Data none;
  if (currentLevel < 1 || currentLevel > static_cast<int>(Levels.size())) return none;
  return Levels[static_cast<size_t>(currentLevel - 1)];
}

void KVT_GameController::InitializeLevel() {
  Time::setTimeScale(1.0f);
  for (const ObjectRef* panel :
       {&Game_Elements.LevelComplete, &Game_Elements.FinalComplete, &Game_Elements.LevelFailed,
        &Game_Elements.GameExit, &Game_Elements.LoadingScreen, &Game_Elements.PauseMenu,
        &Game_Elements.HelpScreen})
    showPanel(*panel, false);

  if (currentLevel < 1 || currentLevel > static_cast<int>(Levels.size()))
    Log::error("Level " + std::to_string(currentLevel) + " is not in the level table (" +
               std::to_string(Levels.size()) + " levels) !");
  const Level_Data& level = currentLevelData();
  if (!level.Objectives.empty()) {
    for (size_t i = 0; i < level.Objectives.size(); ++i) {
      const auto& objective = level.Objectives[i];
      // The level's finish points all start hidden; ActivateFinishPoint() later shows them one at
      // a time.
      showPanel(objective.FinishPoint, false);
      // Warns about a text that is present but empty; an objective with no Instruction at all
      // passes silently.
      if (objective.Instruction && objective.Instruction->empty())
        Log::warning("Please write insctruction for Level->" +
                     std::to_string(GameManager::Instance().CurrentLevel) + " Objective->" +
                     std::to_string(i + 1) + " in the inspector !");
    }
  } else {
    Log::error("No Objectives have been defined in the inspector !");
  }
  for (const auto& item : level.Items) {
    GameObject* spawn = item.SpawnPoint.get();
    SetItemPosition(item.Item.get(), spawn ? &spawn->transform() : nullptr);
  }
  if (level.GiveReward && level.RewardLevels.empty())
    Log::error("No Rewards have been defined in the inspector!");

  InitializeAudio(nullptr, "FX_AudioSource");
  // InitializeAudio() returns nothing, so the new source is fetched by the name it was created
  // with.
  FX_AudioSource = runtime().Find("FX_AudioSource");
}

void KVT_GameController::InitializeAudio(GameObject* /*obj*/, const std::string& name) {
  AudioSource_Parent = runtime().Find("SFXController");
  GameObject& created = runtime().CreateObject(name);
  if (GameObject* parent = AudioSource_Parent.get()) {
    created.transform().setPositionAndRotation(parent->transform().position(),
                                               parent->transform().rotation());
    created.transform().setParent(&parent->transform(), true);
  } else {
    Log::warning("No object named \"SFXController\" in the scene: the effects source stays at the origin");
  }
  created.AddComponent<AudioSource>().priority = 128;
}

void KVT_GameController::SetItemPosition(GameObject* Item, Transform* Position) {
  if (!Item || !Position) {
    Log::warning("An item of level " + std::to_string(currentLevel) +
                 " has no object or no spawn point; it stays where it is");
    return;
  }
  Item->transform().setPositionAndRotation(Position->position(), Position->rotation());
}

// Keeps the root of the current level and destroys the others; with a number outside the table
// none matches, so every root goes. The table entries remain, which is why the level's data can
// still be read below.
void KVT_GameController::ActivateLevel() {
  for (size_t i = 0; i < Levels.size(); ++i) {
    GameObject* root = Levels[i].LevelObject.get();
    if (!root) continue;
    if (static_cast<int>(i) == currentLevel - 1)
      root->SetActive(true);
    else
      runtime().Destroy(*root);
  }
  const Level_Data& level = currentLevelData();
  GameManager::Instance().Objectives = static_cast<int>(level.Objectives.size());
  ObjectivesLeft = GameManager::Instance().Objectives;
  LevelTime = static_cast<float>(level.Minutes * 60 + level.Seconds);
}

void KVT_GameController::LevelSpecificDecisions() {
  const Level_Data& level = currentLevelData();
  if (!level.Objectives.empty()) ActivateFinishPoint();
  isTimerEnabled = level.isTimeBased;
  if (const Text* label = Game_Elements.Timer_txt.get()) clockColor_ = label->color;
  showPanel(Game_Elements.Timer, isTimerEnabled);
  if (isTimerEnabled) InvokeRepeating("GameTimer", 0.0f, 1.0f, [this] { GameTimer(); });
}

// Moves on by one objective per call. With two objectives and FinishCount at 0, the first call
// shows entry 0 and ShowInstruction() raises the count to 1; the second hides entry 0, shows entry
// 1 and raises it to 2; the third hides entry 1 and returns.
void KVT_GameController::ActivateFinishPoint() {
  const auto& objectives = currentLevelData().Objectives;
  const int n = static_cast<int>(objectives.size());
  if (FinishCount > 0 && FinishCount - 1 < n) {
    showPanel(objectives[static_cast<size_t>(FinishCount - 1)].FinishPoint, false);
    if (FinishCount == n) return;
  }
  if (FinishCount < 0 || FinishCount >= n) return;
  showPanel(objectives[static_cast<size_t>(FinishCount)].FinishPoint, true);
  ShowInstruction();
}

void KVT_GameController::ShowInstruction() {
  const auto& objectives = currentLevelData().Objectives;
  if (FinishCount >= 0 && FinishCount < static_cast<int>(objectives.size()))
    if (Text* label = Game_Elements.InstructionText.get())
      label->text = objectives[static_cast<size_t>(FinishCount)].Instruction.value_or("");
  // Raised even when there is no label, since ActivateFinishPoint() relies on the count to find
  // the next objective.
  ++FinishCount;
}

void KVT_GameController::showPanel(const ObjectRef& panel, bool on) {
  if (GameObject* obj = panel.get()) obj->SetActive(on);
}

// Event names count from zero, so level 1 gives "level0started".
std::string KVT_GameController::levelEventName(const char* what) {
  // Wide enough for any number a script may have chosen.
  return "level" + std::to_string(static_cast<long long>(GameManager::Instance().CurrentLevel) - 1) + what;
}

// Can return null, so callers must test the result; each failed lookup logs the error again.
SaveData* KVT_GameController::saveData() {
  SaveData* sd = SaveData::Instance().get();
  if (!sd) Log::error("No save record is loaded: progress and coins are not kept");
  return sd;
}

}  // namespace crank
