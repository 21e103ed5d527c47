// Arbitrary bytes as a settings file (store links, ads): reading must never crash, hang or
// leak, and what the store settings keep is a plain https address and a plain account name.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/engine/Log.h"
#include "services/AdSettings.h"
#include "services/ConfigFile.h"
#include "services/StoreLinks.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  crank::Log::setStderrEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace crank;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto j = ConfigFile::parse(text, "fuzz.json");
  if (!j.is_object()) std::abort();
  (void)AdSettings::fromJson(j, "fuzz.json");
  const StoreLinks::Settings s = StoreLinks::settingsFrom(j);
  if (!s.storeBase.empty() && s.storeBase.rfind("https://", 0) != 0) std::abort();
  if (!s.developerAccount.empty() && !StoreLinks::isSafeId(s.developerAccount)) std::abort();
  std::string error;
  if (auto v = ConfigFile::number(j, "volume", 0.0, 1.0, "fuzz.json", error); v && !(*v >= 0.0 && *v <= 1.0))
    std::abort();
  return 0;
}
