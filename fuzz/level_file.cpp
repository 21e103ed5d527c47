// Arbitrary bytes as a level data file: the parser must never crash, hang or leak; it either
// gives a level or one error naming the field.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "level/LevelFileParser.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  crank::Log::setStderrEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const crank::LevelParse parsed = crank::LevelFileParser::parseText(text, "fuzz.json");
  if (!parsed.ok() && parsed.error.empty()) std::abort();  // a refusal always says why
  return 0;
}
