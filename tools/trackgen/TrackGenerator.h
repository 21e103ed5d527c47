#pragma once
// Every generated level file, by file name, in the text the generator writes.

#include <map>
#include <string>

namespace crank::trackgen {

class TrackGenerator {
 public:
  static std::map<std::string, std::string> all();
};

}  // namespace crank::trackgen
