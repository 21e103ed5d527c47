#pragma once
// Scene registry and loading. Scenes are builders registered by name and build index; a
// blocking load is applied at the end of the frame, a background load spreads over several
// frames with observable progress and then activates at once.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace crank {

class Runtime;

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
};

// Handle of a background load.
class AsyncOperation {
 public:
  float progress() const { return progress_; }  // 0..1; 0.9 while waiting to activate
  bool isDone() const { return done_; }
  const std::string& sceneName() const { return scene_; }

 private:
  friend class SceneManager;
  std::string scene_;
  int framesLeft_ = 0;
  int framesTotal_ = 1;
  float progress_ = 0.0f;
  bool done_ = false;
};

class SceneManager {
 public:
  using Builder = std::function<void(Runtime&)>;

  void registerScene(const std::string& name, int buildIndex, Builder build);
  bool has(const std::string& name) const;
  std::optional<std::string> nameOf(int buildIndex) const;
  int sceneCount() const { return static_cast<int>(scenes_.size()); }

  const SceneInfo& activeScene() const { return active_; }

  // Blocking: the switch happens at the end of this frame. False if no such scene.
  bool LoadScene(const std::string& name);
  bool LoadScene(int buildIndex);
  // Background: returns an empty handle if no such scene.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  // Frames a background load takes before it activates (at least 1).
  void setBackgroundLoadFrames(int frames) { backgroundFrames_ = frames < 1 ? 1 : frames; }

  // Runtime side: called at the end of every frame.
  void endOfFrame(Runtime& rt);
  // Builds a scene right now (used to start the program and by tests).
  bool buildNow(Runtime& rt, const std::string& name);
  // Told of every scene built: once the old one is gone and before the new one is made
  // (built false), and again once it is made (built true). One listener; empty stops it.
  using BuildListener = std::function<void(const std::string& name, bool built)>;
  void setBuildListener(BuildListener l) { buildListener_ = std::move(l); }

 private:
  struct Entry {
    std::string name;
    int buildIndex;
    Builder build;
  };
  const Entry* find(const std::string& name) const;
  const Entry* find(int buildIndex) const;

  std::vector<Entry> scenes_;
  SceneInfo active_;
  std::vector<std::string> pendingBlocking_;
  std::vector<std::shared_ptr<AsyncOperation>> pendingAsync_;
  int backgroundFrames_ = 5;
  BuildListener buildListener_;
};

}  // namespace crank
