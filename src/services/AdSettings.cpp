/*
 * Reads the ad settings through ConfigFile, so a missing file or field turns into defaults instead
 * of an error.
 */
#include "services/AdSettings.h"

#include "platform/engine/Log.h"
#include "services/ConfigFile.h"

namespace crank {

bool AdSettings::isValidSignature(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

AdSettings AdSettings::load(const std::string& relativePath) { return fromJson(ConfigFile::read(relativePath), relativePath); }

AdSettings AdSettings::fromJson(const nlohmann::json& j, const std::string& relativePath) {
  AdSettings out;
  out.appSignature = ConfigFile::text(j, "appSignature");
  out.devmode = ConfigFile::flag(j, "devmode");
  // A bad signature is only reported: it stays in the result, which is still returned. A missing
  // field reads as empty text and gets the same warning.
  if (!isValidSignature(out.appSignature))
    Log::warning("The ad application signature in " + relativePath + " is not 32 lowercase hexadecimal digits");
  return out;
}

}  // namespace crank
