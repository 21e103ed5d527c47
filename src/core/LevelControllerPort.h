#pragma once
// What GameManager needs of the gameplay scene's level controller. The controller lives in the
// level layer above this one, so it implements this interface and GameManager finds it as a
// component of the object tagged "GameController".

namespace crank {

class LevelControllerPort {
 public:
  virtual ~LevelControllerPort() = default;
  virtual void OnLevelCheck(int reasonIndex) = 0;
  virtual void setTimerPaused(bool paused) = 0;
  // False once the running attempt has its outcome (finished, lost or skipped): reports that
  // come after it must change nothing. The controller alone decides this.
  virtual bool acceptsReports() = 0;
};

}  // namespace crank
