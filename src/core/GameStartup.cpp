#include "core/GameStartup.h"

#include "core/GameManager.h"
#include "core/KVT_SaveLoad.h"
#include "core/SaveData.h"

namespace crank {

void InitializeGame() {
  auto& gm = GameManager::Instance();
  // Also when the record went missing after start-up: every caller reads it right after.
  if (gm.Initialized && SaveData::Instance()) return;
  SaveData::Instance() = std::make_unique<SaveData>();
  KVT_SaveLoad::LoadProgress();
  gm.Initialized = true;
}

}  // namespace crank
