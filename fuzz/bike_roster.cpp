// Arbitrary bytes as the bike roster: reading must never crash, hang or leak, and every bike
// kept has its numbers within their ranges, so no price can come out free or negative.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "menus/BikeRoster.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  crank::Log::setStderrEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using crank::BikeRoster;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto bikes = BikeRoster::fromText(text, "fuzz.json");
  if (bikes.size() > static_cast<size_t>(BikeRoster::kMaxBikes)) std::abort();
  for (const auto& b : bikes) {
    for (int rating : {b.Speed, b.Handling, b.Acceleration, b.Race})
      if (rating < 0 || rating > 100) std::abort();
    if (b.Price < 0 || b.Price > BikeRoster::kMaxPrice) std::abort();
    for (float c : {b.frameColor.r, b.frameColor.g, b.frameColor.b, b.frameColor.a, b.accentColor.r, b.jerseyColor.g,
                    b.pantsColor.b, b.helmetColor.a})
      if (!(c >= 0.0f && c <= 1.0f)) std::abort();
  }
  return 0;
}
