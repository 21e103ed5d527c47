// Arbitrary bytes as the preferences file: reading must never crash, hang or leak, and every
// value read back afterwards has the type it was asked for.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  crank::Log::setStderrEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using crank::Preferences;
  Preferences::ParseInto(std::string(reinterpret_cast<const char*>(data), size));
  (void)Preferences::GetInt("MY_REWARD_KEY", 0);
  (void)Preferences::GetFloat("volume", 0.5f);
  (void)Preferences::GetString("name", "");
  (void)Preferences::HasKey("x");
  Preferences::SetInt("MY_REWARD_KEY", 1);
  return 0;
}
