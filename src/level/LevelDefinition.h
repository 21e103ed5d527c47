#pragma once
// One level as read from its data file, before any scene object exists. The format is
// described in assets/levels/README.md.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/MedalTargets.h"
#include "level/Reward_Data.h"
#include "platform/engine/Color.h"
#include "platform/engine/Math.h"
#include "platform/render/MeshRenderer.h"

namespace crank {

enum class GameMode { Career = 1, MegaRamp = 2, FreeStunts = 3 };

inline constexpr int kCareerLevels = 55;
inline constexpr int kMegaRampLevels = 10;
// Level number of level `index` of a mode: Career 1-55, Mega Ramp 56-65, Free Stunts from 66.
int levelNumber(GameMode mode, int index);
const char* gameModeName(GameMode mode);

// The look of the land around a level: ground, far scenery and what grows or stands on it.
enum class LevelEnvironment { Park, Forest, Desert, Harbour, City };
inline constexpr LevelEnvironment kAllEnvironments[] = {LevelEnvironment::Park, LevelEnvironment::Forest,
                                                        LevelEnvironment::Desert, LevelEnvironment::Harbour,
                                                        LevelEnvironment::City};
const char* environmentName(LevelEnvironment e);

struct LevelPose {
  Vec3 position{0.0f};
  Vec3 rotation{0.0f};  // Euler degrees
};

// A scene object of the level: a shape (drawn unless invisible), a tag the riding logic reacts
// to, and children placed relative to it.
struct LevelPiece {
  std::string name;
  std::string tag;
  MeshShape shape = MeshShape::Box;
  Vec3 position{0.0f};
  Vec3 rotation{0.0f};
  Vec3 size{1.0f};
  Color color = Color::white();
  std::string material;  // surface the renderer paints; empty: the section's own
  bool visible = true;
  bool trigger = false;  // a volume that reports entries instead of being ridden on
  std::optional<LevelPose> respawn;  // checkpoints: where a revive puts the bike
  std::vector<LevelPiece> children;
  nlohmann::json params = nlohmann::json::object();  // values for the riding layer's builders
};

struct LevelObjective {
  std::optional<std::string> instruction;
  std::optional<LevelPiece> finishPoint;
};

struct LevelItem {
  LevelPiece piece;
  LevelPose spawnPoint;
};

// One point of the riding line through a level, in the level's coordinates. `speed` (km/h)
// caps the pace from this point to the next one; without it the line is ridden flat out.
// `bank` (degrees) is how far the surface under the line leans into its bend there (a wall
// ride): a banked bend holds more speed than a flat one.
struct RoutePoint {
  Vec3 position{0.0f};
  std::optional<float> speed;
  float bank = 0.0f;
};

// Track sections in file order of this list; each holds pieces with the section's defaults.
struct LevelSection {
  std::string name;
  std::vector<LevelPiece> pieces;
};

struct LevelDefinition {
  std::string file;  // the file name, for messages
  GameMode mode = GameMode::Career;
  int index = 1;
  std::string title;
  LevelEnvironment environment = LevelEnvironment::Park;
  bool isTimeBased = false;
  int Minutes = 0;
  int Seconds = 0;
  bool GiveReward = false;
  std::vector<Reward_Data> RewardLevels;
  std::optional<MedalTargets> medals;
  LevelPose start;
  std::vector<LevelObjective> objectives;
  std::vector<LevelItem> items;
  std::vector<std::string> tutorial;
  std::vector<LevelSection> sections;
  std::vector<RoutePoint> route;  // optional; the riding bot follows it

  int number() const { return levelNumber(mode, index); }
};

}  // namespace crank
