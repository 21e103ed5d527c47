#include "core/GameStartup.h"

#include "core/GameManager.h"
#include "core/SaveData.h"

namespace crank {

void InitializeGame() {
  auto& gm = GameManager::Instance();
  if (gm.Initialized) return;
  SaveData::Instance() = std::make_unique<SaveData>();
  // TODO(save file): load the file into the fresh record here.
  gm.Initialized = true;
}

}  // namespace crank
