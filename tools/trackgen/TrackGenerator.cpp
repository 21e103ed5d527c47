/*
 * Designs the career levels, then the mega ramps, and returns each as JSON text keyed by file
 * name, leaving disk access to the caller.
 */
#include "trackgen/TrackGenerator.h"

#include <cstdio>
#include <set>

#include "trackgen/JsonText.h"
#include "trackgen/LevelDesigner.h"

namespace crank::trackgen {

namespace {
std::string fileName(const char* mode, int index) {
  char buf[40];
  // Career 3 becomes career_03.json; the zero padding keeps the map's name order numeric up to 99.
  std::snprintf(buf, sizeof buf, "%s_%02d.json", mode, index);
  return buf;
}
}  // namespace

std::map<std::string, std::string> TrackGenerator::all() {
  std::map<std::string, std::string> files;
  // One set is passed to each career call in ascending order, so it must be declared outside the
  // loop to carry over between levels.
  std::set<std::string> instructions;
  for (int k = LevelDesigner::kFirstCareer; k <= LevelDesigner::kLastCareer; ++k)
    files[fileName("career", k)] = JsonText::level(LevelDesigner::career(k, &instructions));
  for (int k = LevelDesigner::kFirstMegaRamp; k <= LevelDesigner::kLastMegaRamp; ++k)
    files[fileName("megaramp", k)] = JsonText::level(LevelDesigner::megaRamp(k));
  return files;
}

}  // namespace crank::trackgen
