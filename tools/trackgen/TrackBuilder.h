#pragma once
// Lays a level out piece by piece behind a cursor that knows where the road is and which way
// it heads. Every piece advances the cursor and adds to the riding line (the route the bot
// follows), so the line always runs down the middle of what was built. Pieces are written in
// the level file's sections; the builder knows nothing of difficulty (LevelDesigner does).
//
// Coordinates: the level's, Y up; heading 0 runs along +Z, 90 along +X. Road surfaces are at
// the cursor's height; water (a fail zone) lies under everything.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace crank::trackgen {

struct Point {
  double x = 0.0, y = 0.0, z = 0.0;
};

struct JumpPlan {
  double rampHeight = 1.2;
  double rampLength = 8.0;
  int bends = 1;               // planks the kicker's face is made of, each steeper than the last
  double deck = 0.0;           // flat top of the landing before its slope
  bool supports = false;       // the landing stands on a block down to the water
  double gap = 4.0;
  double landingHeight = 0.0;  // 0: the road resumes flat beyond the gap
  double landingLength = 0.0;
  double runUp = 14.0;         // straight road before the ramp, with its "triggerEnter" zone
  int approachSpeed = 0;       // km/h the line asks for on the run-up; 0: flat out
};

// A hazard beside the line: the line swings to the other half of the road to pass it.
struct Obstacle {
  int side = 1;            // +1 right half, -1 left half
  bool spinning = false;   // a bar turning about its post, else a block
  double delay = -1.0;     // seconds after the start before it appears; below 0: from the start
};

class TrackBuilder {
 public:
  using Json = nlohmann::ordered_json;

  explicit TrackBuilder(double roadWidth);

  double width;                // of the road being laid
  bool verges = false;         // grass strips either side of the road
  bool rails = false;          // a barrier along both edges of straights
  double bendBank = 0.0;       // degrees the road leans into its bends at the most
  Json roadColor = Json::array({0.42, 0.44, 0.47});

  const Point& at() const { return pos_; }
  double heading() const { return yaw_; }
  double routeLength() const;
  // Seconds a steady rider takes along the line: the cruise pace, no faster than the line's
  // caps and a bend's pace at the bot's sideways pull.
  double routeSeconds() const;
  int jumps() const { return jumps_; }
  double tallestKicker() const { return tallestKicker_; }

  void straight(double length);
  // Positive turns right. The road leans in by `bank` degrees (bendBank when below 0), with a
  // barrier on the outside and chevron boards there that count how sharp the bend is.
  // A bend laid in two calls leaves out the lean's twist (and the boards' first) where its
  // halves meet, `easeIn` or `easeOut` false; a checkpoint may stand between them.
  void curve(double angle, double radius, double bank = -1.0, bool easeIn = true, bool easeOut = true);
  // A steep wall round the outside of a bend: the road turns by `angle` (positive right) at
  // `radius`, and from its outer edge panels rise, each steeper, up to `steepest` degrees
  // across. The line climbs onto the wall where it leans about 50 degrees, rides it round
  // and comes back down onto the road before the bend ends.
  void wallRide(double angle, double radius, double steepest);
  void rollers(int count, double height, double length);  // a rhythm section of humps
  void drop(double height, double deck);  // up onto a deck and off its edge onto a landing slope
  void hill(double height, double rise, double top, double fall);
  void jump(const JumpPlan& plan);
  void dropIn(double height, double length, int speedCap);  // down a ramp from a high deck
  void speedStrip(double length);
  void obstacles(const std::vector<Obstacle>& list, double spacing);
  void props(int count, double spacing, int firstSide);
  void windmill(int side, double distance);  // a spinning mill on an island off the road
  void checkpoint();  // with 8 m of road beyond it for the respawn (in a bend: the bend itself)
  double sinceCheckpoint() const { return routeSeconds() - lastCheckpoint_; }
  void gate(const std::string& instruction);  // the finish point of the next objective
  void start(double height);                  // the start deck; call first

  // The level's sections and lists, water under everything included.
  Json sections() const;
  Json route() const { return route_; }
  Json objectives() const { return objectives_; }
  Json startPose() const;

 private:
  Point local(double right, double up, double forward) const;
  void advance(double forward);
  void routePoint(int speedCap = 0);
  void routePointAt(const Point& p, int speedCap = 0, double bank = 0.0);
  Json& add(const std::string& section, Json piece);
  Json box(const std::string& name, const Point& centre, const Point& size, double yaw) const;
  void road(double length, double overlap, double yawOffset, bool lengthen, double bank = 0.0, int outside = 0);
  void layRun(double overlap);
  void slopeZone(const char* tag, double forward);
  void descend(const std::string& name, double height, double length, const Json& color, int speedCap);
  void kicker(const JumpPlan& j, double poseZone);
  void chevronBoard(double right, double forward, int turn, bool sharp);
  void cover(const Point& p, double radius);

  // The straight road the next straight may lengthen.
  struct RoadRun {
    bool open = false;
    size_t road = 0, verge = 0;
    Point start, end;
    double yaw = 0.0, length = 0.0, width = 0.0, bank = 0.0;
    bool verges = false, rails = false;
    int outside = 0;  // a bend's barrier: +1 right, -1 left
    Json color;
  };

  Point pos_;
  double yaw_ = 0.0;
  RoadRun run_;
  Json sections_ = Json::object();
  Json route_ = Json::array();
  Json objectives_ = Json::array();
  Point startPos_;
  double minX_ = 0, maxX_ = 0, minZ_ = 0, maxZ_ = 0;
  int jumps_ = 0;
  int names_ = 0;
  double lastCheckpoint_ = 0.0;
  bool inBend_ = false;  // between the halves of a bend
  double tallestKicker_ = 0.0;
};

}  // namespace crank::trackgen
