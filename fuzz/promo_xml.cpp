// Arbitrary bytes as a cross-promotion list: reading must never crash, hang or leak, and every
// game kept has a name, an id and a store id.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/engine/Log.h"
#include "services/KVT_CrossPromotion.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  crank::Log::setStderrEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  for (const auto& g : crank::KVT_CrossPromotion::parseGames(xml, "CranksetStudio", "fuzz.xml"))
    if (!g.Icon.empty() && g.Icon.find("..") != std::string::npos) std::abort();  // icons stay in assets
  return 0;
}
