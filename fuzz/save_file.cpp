// Arbitrary bytes as the save file: loading must never crash, hang or leak, and must always
// end with a record of the right shape and a file whose digest verifies.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzRuntime.h"
#include "core/KVT_SaveLoad.h"
#include "core/SaveData.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/Log.h"

namespace {

namespace fs = std::filesystem;
using namespace crank;

fs::path dataDir() {
  // Shared memory when there is some: the loader flushes every file it writes.
  const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  return base / ("crankset-fuzz-save-" + std::to_string(::getpid()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  crank::fuzz::useOneRuntime();
  Log::setStderrEnabled(false);
  const fs::path dir = dataDir();
  fs::remove_all(dir);
  fs::create_directories(dir);
  DataDir::set(dir);
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(dataDir(), ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path save = KVT_SaveLoad::GetSavePath();
  std::error_code ec;
  fs::remove(KVT_SaveLoad::backupPath(), ec);
  fs::remove(KVT_SaveLoad::corruptPath(), ec);
  // Every other input runs with a good backup beside the file, so both recovery roads are taken.
  if (size % 2 == 0) {
    SaveData::Instance() = std::make_unique<SaveData>();
    SaveData::Instance()->Coins = 10;
    KVT_SaveLoad::SaveProgress();
    KVT_SaveLoad::SaveProgress();
  }
  std::ofstream(save, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));

  SaveData::Instance() = std::make_unique<SaveData>();
  KVT_SaveLoad::LoadProgress();

  const SaveData* r = SaveData::Instance().get();
  if (!r || r->Players.size() != SaveData::kPlayerCount || r->LevleReward.size() != SaveData::kRewardFlagCount ||
      !KVT_SaveLoad::fileVerifies(save))
    std::abort();
  return 0;
}
