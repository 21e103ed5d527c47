// A process saving in a loop is killed with SIGKILL at random moments; every time, the save
// file left behind must load with a verified digest and hold the last or a later record —
// never a torn file that would reset the player's progress.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "core/KVT_SaveLoad.h"
#include "core/SaveData.h"
#include "platform/engine/Random.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

[[noreturn]] void saveForever(int firstCoins) {
  auto& save = SaveData::Instance();
  save = std::make_unique<SaveData>();
  for (int coins = firstCoins;; ++coins) {
    save->Coins = coins;
    save->setRewardFlag(coins % SaveData::kRewardFlagCount, true);
    KVT_SaveLoad::SaveProgress();
  }
}

int coinsOnDisk() {
  SaveData::Instance() = std::make_unique<SaveData>();
  KVT_SaveLoad::LoadProgress();
  return SaveData::Instance()->Coins;
}

TEST(SaveKill, KilledWritersNeverLeaveATornSaveFile) {
  test::TestWorld world;
  Log::setStderrMinimum(LogLevel::Error);
  SaveData::Instance() = std::make_unique<SaveData>();
  SaveData::Instance()->Coins = 1;
  KVT_SaveLoad::SaveProgress();

  Random::seed(99);
  int lastSeen = 1;
  const int kills = 200;
  for (int i = 0; i < kills; ++i) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) saveForever(lastSeen + 1);
    // Wall-clock waits here only pick the moment of the kill; nothing is asserted about time.
    std::this_thread::sleep_for(std::chrono::microseconds(Random::Range(0, 4000)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    world.log().clear();
    ASSERT_TRUE(KVT_SaveLoad::fileVerifies(KVT_SaveLoad::GetSavePath())) << "kill " << i;
    const int coins = coinsOnDisk();
    EXPECT_FALSE(world.log().contains(KVT_SaveLoad::kTamperWarning)) << "kill " << i;
    ASSERT_GE(coins, lastSeen) << "kill " << i << ": progress went back";
    lastSeen = coins;
  }
  EXPECT_GT(lastSeen, 1) << "the writers never got a save through";
}

}  // namespace
}  // namespace crank
