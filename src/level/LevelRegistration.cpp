/*
 * Connects the level code to two engine registries. The first function lists controller and
 * tutorial methods under text names in Operations; the second adds a reporter that writes the
 * state of the running level into a JSON object. The reporter looks its objects up afresh on each
 * call and keeps no pointers between calls, so it copes with a scene being rebuilt.
 */
#include "level/LevelRegistration.h"

#include "core/GameManager.h"
#include "level/GameTutorial.h"
#include "level/KVT_GameController.h"
#include "platform/engine/Operations.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/StateReport.h"
#include "ui/CountDown.h"
#include "ui/ScreenNote.h"

namespace crank {

// The class and method names are plain strings that the compiler does not compare with the
// methods, so renaming a method leaves its registered name as it was. RetryLevel and retry_level
// are two separate methods, each with its own entry.
void registerLevelOperations() {
  using C = KVT_GameController;
  const std::string c = "KVT_GameController";
  Operations::add(c, "PauseGame", &C::PauseGame);
  Operations::add(c, "ResumeGame", &C::ResumeGame);
  Operations::add(c, "RetryLevel", &C::RetryLevel);
  Operations::add(c, "retry_level", &C::retry_level);
  Operations::add(c, "NextLevel", &C::NextLevel);
  Operations::add(c, "MainMenu", &C::MainMenu);
  Operations::add(c, "ShowAds", &C::ShowAds);
  Operations::add(c, "Change_Controls", &C::Change_Controls);
  Operations::add(c, "siren_toggle", &C::siren_toggle);
  Operations::add(c, "EnableAudio", &C::EnableAudio);
  Operations::add(c, "DisableAudio", &C::DisableAudio);
  Operations::add(c, "ShowVideo", &C::ShowVideo);
  Operations::add(c, "SkipLevel", &C::SkipLevel);
  Operations::add(c, "RewardedVideoCompleted", &C::RewardedVideoCompleted);
  Operations::add(c, "FailEvent", &C::FailEvent);
  Operations::add("GameTutorial", "ShowInstruction", &GameTutorial::ShowInstruction);
}

namespace {

// An object that is gone counts as not shown, and so does an active one under an inactive parent.
bool shown(const ObjectRef& ref) {
  GameObject* obj = ref.get();
  return obj && obj->activeInHierarchy();
}

// Lists the names of the panels on show, in the order of the table and not the order they opened;
// with none showing, the result is an empty array.
nlohmann::ordered_json panels(const KVT_GameController& gc) {
  const auto& e = gc.Game_Elements;
  const std::pair<const char*, const ObjectRef*> list[] = {
      {"LevelComplete", &e.LevelComplete}, {"FinalComplete", &e.FinalComplete}, {"LevelFailed", &e.LevelFailed},
      {"ReviveLevel", &e.ReviveLevel},     {"ReasonObject", &e.ReasonObject},   {"GameExit", &e.GameExit},
      {"PauseMenu", &e.PauseMenu},         {"HelpScreen", &e.HelpScreen},       {"LoadingScreen", &e.LoadingScreen},
      {"Timer", &e.Timer},                 {"Stars_anim", &e.Stars_anim},       {"iconad", &gc.iconad},
      {"skip_panel", &gc.skip_panel},      {"double_reward_panel", &gc.double_reward_panel}};
  auto out = nlohmann::ordered_json::array();
  for (auto& [name, ref] : list)
    if (shown(*ref)) out.push_back(name);
  return out;
}

}  // namespace

void registerLevelStateReporters() {
  StateReport::add("level", [](Runtime& rt, nlohmann::ordered_json& j) {
    auto* gc = rt.FindObjectOfType<KVT_GameController>();
    // With no controller in the scene, the report gets no "level" key at all.
    if (!gc) return;
    nlohmann::ordered_json l;
    l["levelNumber"] = gc->currentLevelNumber();
    l["levels"] = gc->Levels.size();
    l["ObjectivesLeft"] = gc->ObjectivesLeft;
    l["FinishCount"] = gc->finishCount();
    l["timed"] = gc->timerEnabled();
    l["TimerPaused"] = gc->TimerPaused;
    l["LevelTime"] = gc->LevelTime;
    const Text* timer = gc->Game_Elements.Timer_txt.get();
    // Missing objects give an empty text or false here and below, so the keys stay the same
    // whatever the scene holds.
    l["timerText"] = timer ? timer->text : "";
    l["timerRed"] = timer && timer->color == Color::red();
    const Text* instruction = gc->Game_Elements.InstructionText.get();
    l["instruction"] = instruction ? instruction->text : "";
    l["panels"] = panels(*gc);
    // Indexed by the number of the attempt's outcome, so the texts must stay in the order of that
    // enum, and a value added to it needs a text here.
    static const char* const kOutcomes[] = {"running", "completed", "lost", "skipped"};
    l["outcome"] = kOutcomes[static_cast<int>(gc->attemptOutcome())];
    l["stars"] = gc->starsEarned();
    auto text = [](const ComponentRef<Text>& t) { return t ? t->text : std::string(); };
    l["reward"] = {{"coins", text(gc->coins)}, {"bonus", text(gc->Bonus_Reward_Text)}, {"total", text(gc->total_Reward_Text)},
                   {"final", text(gc->final_Reward_Text)}};
    const GameObject* offer = gc->double_reward_panel.get();
    const Text* caption = offer ? offer->GetComponentInChildren<Text>(true) : nullptr;
    l["doubleOffer"] = caption ? caption->text : "";
    l["current_controls"] = gc->current_controls;
    const auto* tutorial = rt.FindObjectOfType<GameTutorial>();
    l["tipWaitingForOk"] = tutorial && tutorial->waitingForOk();
    const auto* line = rt.FindObjectOfType<ScreenNote>();
    l["messageLine"] = line ? line->current() : "";
    const auto* countdown = rt.FindObjectOfType<CountDown>();
    l["countdownStarted"] = countdown && countdown->started();
    const Text* reason = gc->Game_Elements.GameOverText.get();
    // The text is reported only while the reason object is showing; otherwise a reason left in the
    // field while hidden would look current.
    l["reason"] = reason && gc->Game_Elements.ReasonObject && gc->Game_Elements.ReasonObject->activeInHierarchy()
                      ? reason->text
                      : "";
    l["loading"] = gc->loading();
    j["level"] = std::move(l);
  });
}

}  // namespace crank
