#pragma once
// The best stars (0 to 3) earned on each level, by the gameplay scene's level number, for the
// level grid. They live in the preference store beside the save file: the save file's layout
// is fixed, and stars are a record of rides rather than progress. A reset of the progress
// clears them too.

#include <functional>
#include <optional>

#include "platform/engine/Component.h"

namespace crank {

class LevelStars {
 public:
  static constexpr const char* kKey = "LevelStars";
  static constexpr int kMostStars = 3;

  static int best(int level);
  // Keeps the better of what is stored and `stars`; saves the preferences when it changes.
  static void record(int level, int stars);
  static void clear();
};

// Records the stars of a completed ride once, as soon as `completed` reports them (the ride's
// level number and stars), so that the level grid shows them next time.
class LevelStarsRecorder : public Component {
 public:
  struct Ride {
    int level = 0;
    int stars = 0;
  };
  std::function<std::optional<Ride>()> completed;

  void Update() override;

 private:
  bool recorded_ = false;
};

}  // namespace crank
