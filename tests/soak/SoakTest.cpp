// Soak: the whole game driven by a seeded random stream of operation calls, keys, axes, scene
// changes, pauses and rewarded videos. Any failure prints the seed that reproduces it.
//   CRANKSET_SOAK_FRAMES=200000 CRANKSET_SOAK_SEED=7 build/default/tests/soak_tests

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/headless/GameSession.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "level/KVT_GameController.h"
#include "level/LevelLibrary.h"
#include "platform/ads/AdService.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Operations.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

// An unset or empty variable gives the fallback. Text that does not start with a number becomes 0
// through atoll, which for the frame count means that no frame runs.
long long envNumber(const char* name, long long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoll(v) : fallback;
}

// Makes the text form of one argument, as Operations::call takes strings. Every choice goes
// through Random, so the same seed gives the same arguments.
std::string randomArg(const ArgDescription& a) {
  switch (a.type) {
    case ArgType::Int: {
      // Range leaves out its upper bound for integers, so the array size is the right limit. Two
      // of the 19 picks are the extremes of int, to strain index checks and arithmetic.
      static const int picks[] = {-1, 0, 1, 2, 3, 4, 5, 7, 10, 11, 55, 56, 64, 65, 66, 67, 100, INT_MAX, INT_MIN};
      return std::to_string(picks[Random::Range(0, static_cast<int>(std::size(picks)))]);
    }
    case ArgType::Float: {
      static const char* picks[] = {"0", "0.5", "1", "-1", "2", "0.001", "1e9"};
      return picks[Random::Range(0, static_cast<int>(std::size(picks)))];
    }
    case ArgType::Bool: return Random::Range(0, 2) ? "true" : "false";
    case ArgType::String: {
      // Includes an empty string, a path that climbs out of its folder and an address, for
      // operations that use text as a name or path.
      static const char* picks[] = {"", "a", "bannyhope", "manual", "../../etc/passwd", "https://x.y/z"};
      return picks[Random::Range(0, static_cast<int>(std::size(picks)))];
    }
    case ArgType::Enum:
      // The emptiness check comes first because an empty list has no element to pick.
      if (!a.enumNames.empty()) return a.enumNames[static_cast<size_t>(Random::Range(0, static_cast<int>(a.enumNames.size())))];
      return "0";
  }
  return "0";
}

// A missing panel counts as not shown, and so does one whose parent is inactive.
bool shown(const ObjectRef& panel) {
  const GameObject* obj = panel.get();
  return obj && obj->activeInHierarchy();
}

const char* kKeys[] = {"2", "F", "V", "E", "Q", "X", "R", "RightShift", "C", "B", "N", "M", "Space", "Escape", "LeftShift"};
const char* kAxes[] = {"Vertical", "Horizontal"};
const char* kScenes[] = {"SplashScreen", "MainMenu", "LevelSelection", "PlayerSelection", "GamePlay"};

// Each frame makes at most one random input, steps the game by 1/60 s and then checks rules that
// must hold in any state. An ASSERT stops the run at the first broken rule and prints the frame,
// which together with the seed locates the failure.
TEST(Soak, RandomPlayNeverBreaksTheGameOrTheSave) {
  const auto frames = envNumber("CRANKSET_SOAK_FRAMES", 20000);
  const auto seed = static_cast<unsigned long long>(envNumber("CRANKSET_SOAK_SEED", 20261222));
  SCOPED_TRACE("reproduce with CRANKSET_SOAK_SEED=" + std::to_string(seed));
  std::cerr << "soak: " << frames << " frames, seed " << seed << "\n";

  test::TestWorld scratch;  // temporary data dir; its own runtime stays idle
  app::ProgramOptions options;
  options.headless = true;
  // The session saves into the temporary directory, so a soak run does not touch a player's
  // progress.
  options.dataDir = scratch.dataDir().string();
  options.seed = seed;
  // With CRANKSET_ASSETS set, the option keeps its default instead of the built-in directory.
  if (!std::getenv("CRANKSET_ASSETS")) options.assetsDir = CRANKSET_ASSETS_DIR;
  Log::setStderrMinimum(LogLevel::Error);
  app::GameSession session(options);
  ASSERT_TRUE(session.ok()) << session.error();
  // Without the level files every level would be the stand-in track, and the soak would prove
  // little about the real ones.
  ASSERT_GT(LevelLibrary::load(Assets::path("levels")).levels().size(), 60u) << "levels looked for in " << Assets::root();
  Runtime& rt = session.runtime();
  auto& input = Input::of(rt);

  const auto ops = Operations::all();
  for (long long f = 0; f < frames; ++f) {
    // Out of 100 rolls, 0-11 call an operation, 12-29 use a key, 30-39 move an axis, and 40, 41
    // and 42 are the rare events; from 43 on the game just runs. With no operations registered,
    // rolls below 12 fall through to the keys.
    const int roll = Random::Range(0, 100);
    if (roll < 12 && !ops.empty()) {
      const OperationInfo* op = ops[static_cast<size_t>(Random::Range(0, static_cast<int>(ops.size())))];
      std::vector<std::string> args;
      for (const auto& a : op->args) args.push_back(randomArg(a));
      Operations::call(rt, op->type + "." + op->name, args);  // refusals are fine; crashes are not
    } else if (roll < 30) {
      const char* k = kKeys[Random::Range(0, static_cast<int>(std::size(kKeys)))];
      const int how = Random::Range(0, 3);
      // 0 taps, 1 presses and 2 releases. A pressed key stays down over later frames until another
      // roll releases it, so combinations build up.
      if (how == 0) input.tapKey(k); else input.setKey(k, how == 1);
    } else if (roll < 40) {
      input.setAxis(kAxes[Random::Range(0, 2)], Random::Range(-1.0f, 1.0f));
    } else if (roll == 40 && Random::Range(0, 10) == 0) {
      rt.scenes().LoadScene(kScenes[Random::Range(0, static_cast<int>(std::size(kScenes)))]);
    } else if (roll == 41) {
      // One in four of these pauses the game; the others set normal speed again, so a pause lasts
      // until a later roll lifts it.
      Time::setTimeScale(Random::Range(0, 4) == 0 ? 0.0f : 1.0f);
    } else if (roll == 42) {
      // The service may be absent. Finishing and closing early are equally likely, covering both
      // ends of a rewarded video.
      if (auto* ads = AdService::instance()) {
        if (Random::Range(0, 2)) ads->finishRewardedVideo(); else ads->closeRewardedVideo();
      }
    }
    rt.step(1.0f / 60.0f);

    // Skipped while no save data exists. Both lists must keep their fixed sizes, whatever
    // arguments the operations were given.
    if (auto& save = SaveData::Instance()) {
      ASSERT_GE(save->Coins, 0) << "frame " << f;
      ASSERT_EQ(save->Players.size(), static_cast<size_t>(SaveData::kPlayerCount)) << "frame " << f;
      ASSERT_EQ(save->LevleReward.size(), static_cast<size_t>(SaveData::kRewardFlagCount)) << "frame " << f;
    }
    ASSERT_GE(GameManager::Instance().Objectives, 0) << "frame " << f;
    // One attempt, one outcome: a won ride is never shown or counted as lost, and the other
    // way round.
    if (const auto* gc = rt.FindObjectOfType<KVT_GameController>()) {
      const auto& e = gc->Game_Elements;
      // Either completion panel counts as a win, so neither may be visible together with the
      // failure panel.
      const bool won = shown(e.LevelComplete) || shown(e.FinalComplete);
      ASSERT_FALSE(won && shown(e.LevelFailed)) << "frame " << f;
      // The recorded outcome is checked as well as the panels, since the status could turn to a
      // loss without any panel showing it.
      if (gc->attemptOutcome() == KVT_GameController::Outcome::Completed) {
        ASSERT_NE(GameManager::Instance().GameStatus, "Loose") << "frame " << f;
      }
    }
  }
}

}  // namespace
}  // namespace crank
