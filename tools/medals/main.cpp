// medals: the medal pass over the level files. Each timed level is ridden by the riding bot,
// headless, exactly as --autoplay rides it, and gets the medal times that ride earns (see
// trackgen/MedalFields.h); a Free Stunts park gets its score medals. Only the medal line of
// each file is written; everything else stays byte for byte. Run it again after any change
// to a level, the bike or the bot:
//   build/default/tools/medals/medals assets/levels [FILE.json ...]

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless/Autoplay.h"
#include "level/LevelFileParser.h"
#include "trackgen/MedalFields.h"

namespace fs = std::filesystem;
using crank::trackgen::MedalFields;

namespace {

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The medal line for one level, or empty (and why) when the bot could not finish it.
std::string medalLineFor(const crank::LevelDefinition& def, const fs::path& assets,
                         const fs::path& dataDir, std::string& why) {
  if (def.mode == crank::GameMode::FreeStunts)
    return MedalFields::scoresLine(MedalFields::kParkGold, MedalFields::kParkSilver,
                                   MedalFields::kParkBronze);
  crank::app::ProgramOptions o;
  o.headless = true;
  o.dataDir = dataDir.string();
  o.assetsDir = assets.string();
  o.mode = static_cast<int>(def.mode);
  o.level = def.index;
  o.bike = 0;  // the bike every new player owns
  std::ostringstream ride;
  const crank::app::AutoplayResult r = crank::app::rideWithBot(o, ride);
  if (!r.completed || r.rideSeconds <= 0.0) {
    why = r.outcome;
    return {};
  }
  return MedalFields::timesFromBotRide(r.rideSeconds);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: medals LEVEL_FOLDER [FILE.json ...]\n";
    return 2;
  }
  const fs::path folder = argv[1];
  std::vector<fs::path> files;
  if (argc > 2) {
    for (int i = 2; i < argc; ++i) files.push_back(folder / argv[i]);
  } else {
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().extension() == ".json") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  const fs::path dataDir =
      fs::temp_directory_path() / ("crankset-medals-" + std::to_string(::getpid()));
  int failed = 0;
  for (const fs::path& file : files) {
    const crank::LevelParse parse = crank::LevelFileParser::parseFile(file);
    if (!parse.ok()) {
      std::cerr << parse.error << "\n";
      ++failed;
      continue;
    }
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    std::string why;
    const std::string line = medalLineFor(*parse.level, folder.parent_path(), dataDir, why);
    if (line.empty()) {
      std::cerr << file.filename().string()
                << ": the bot did not finish it, medals left as they were: " << why << "\n";
      ++failed;
      continue;
    }
    const std::string text = readFile(file);
    const std::string updated = MedalFields::withLine(text, line);
    if (updated != text) std::ofstream(file, std::ios::binary | std::ios::trunc) << updated;
    std::cout << file.filename().string() << ": " << line.substr(2, line.size() - 4) << "\n";
  }
  fs::remove_all(dataDir);
  return failed ? 1 : 0;
}
