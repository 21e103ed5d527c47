// trackgen: writes the generated level files, or checks that the files in a folder are what a
// fresh run writes.
//   trackgen assets/levels
//   trackgen --check assets/levels

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "trackgen/MedalFields.h"
#include "trackgen/TrackGenerator.h"

int main(int argc, char** argv) {
  const bool check = argc == 3 && std::string(argv[1]) == "--check";
  if (!(argc == 2 || check)) {
    std::cerr << "usage: trackgen [--check] LEVEL_FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[argc - 1];
  int differ = 0;
  for (const auto& [name, generated] : crank::trackgen::TrackGenerator::all()) {
    const auto file = folder / name;
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const bool found = static_cast<bool>(in);
    in.close();
    // The medal line is the medal pass's (tools/medals): kept as the file has it.
    const std::string text = crank::trackgen::MedalFields::withLine(
        generated, crank::trackgen::MedalFields::lineOf(s.str()));
    if (check) {
      if (!found || s.str() != text) {
        std::cerr << name << ": differs from the generator's output\n";
        ++differ;
      }
      continue;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
      std::cerr << name << ": cannot be written\n";
      return 1;
    }
  }
  if (check && differ) {
    std::cerr << differ << " file(s) differ; run trackgen " << folder.string() << " and commit them\n";
    return 1;
  }
  return 0;
}
