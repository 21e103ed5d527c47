/*
 * Keeps the scene registry and turns load requests into scene builds. The LoadScene and
 * LoadSceneAsync calls only check the name and queue the request; endOfFrame later picks at most
 * one and passes it to buildNow. Game code therefore keeps its current scene until the frame is
 * over. Index overloads translate to a name first and share the same queues.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace crank {

// An entry with the same name or the same index is replaced in place, so neither needs to be
// removed first.
void SceneManager::registerScene(const std::string& name, int buildIndex, Builder build) {
  for (auto& e : scenes_)
    if (e.name == name || e.buildIndex == buildIndex) {
      e = {name, buildIndex, std::move(build)};
      return;
    }
  scenes_.push_back({name, buildIndex, std::move(build)});
}

// The pointer leads into the vector, so a later registerScene may leave it dangling.
const SceneManager::Entry* SceneManager::find(const std::string& name) const {
  for (auto& e : scenes_)
    if (e.name == name) return &e;
  return nullptr;
}
const SceneManager::Entry* SceneManager::find(int buildIndex) const {
  for (auto& e : scenes_)
    if (e.buildIndex == buildIndex) return &e;
  return nullptr;
}

bool SceneManager::has(const std::string& name) const { return find(name) != nullptr; }

std::optional<std::string> SceneManager::nameOf(int buildIndex) const {
  if (auto* e = find(buildIndex)) return e->name;
  return std::nullopt;
}

bool SceneManager::LoadScene(const std::string& name) {
  if (!find(name)) {
    Log::error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
    return false;
  }
  pendingBlocking_.push_back(name);
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  auto n = nameOf(buildIndex);
  if (!n) {
    Log::error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
    return false;
  }
  return LoadScene(*n);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!find(name)) {
    Log::error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = name;
  // Both counts are taken now; changing the background frame setting later does not affect a load
  // already queued.
  op->framesTotal_ = backgroundFrames_;
  op->framesLeft_ = backgroundFrames_;
  pendingAsync_.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto n = nameOf(buildIndex);
  if (!n) {
    Log::error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
    return nullptr;
  }
  return LoadSceneAsync(*n);
}

bool SceneManager::buildNow(Runtime& rt, const std::string& name) {
  const Entry* e = find(name);
  // An unknown name returns before anything is unloaded, so the present scene stays.
  if (!e) return false;
  const Builder build = e->build;  // the builder may re-register scenes
  Runtime::Use use(rt);
  rt.unloadScene();
  // Set before the listener and the builder run, so both already see the new scene as active.
  active_ = {e->name, e->buildIndex};
  const std::string built = e->name;  // the entry may go while the scene is built
  if (buildListener_) buildListener_(built, false);
  rt.beginBuild();
  if (build) build(rt);
  rt.endBuild();
  if (buildListener_) buildListener_(built, true);
  return true;
}

void SceneManager::endOfFrame(Runtime& rt) {
  // Background loads advance one step per frame; the first one done activates this frame.
  // Background loads advance one step per frame up to 0.9; one frame later the first that got
  // there activates.
  std::shared_ptr<AsyncOperation> ready;
  // With 5 frames, progress goes 0.18, 0.36, 0.54, 0.72, 0.9 over five calls, and the sixth call
  // finds framesLeft_ at 0 and activates.
  for (auto& op : pendingAsync_) {
    if (op->framesLeft_ == 0) {
      if (!ready) ready = op;
      continue;
    }
    --op->framesLeft_;
    const float share =
        1.0f - static_cast<float>(op->framesLeft_) / static_cast<float>(op->framesTotal_);
    op->progress_ = 0.9f * share;
  }
  // The first blocking request of the frame wins and the others are dropped. A finished background
  // load stays queued and activates at a later frame end.
  if (!pendingBlocking_.empty()) {
    const std::string name = pendingBlocking_.front();
    pendingBlocking_.clear();
    buildNow(rt, name);
    return;
  }
  if (ready) {
    // Removed and marked done before the build, so a builder that queues loads does not disturb
    // this one; `ready` keeps the operation alive.
    std::erase(pendingAsync_, ready);
    ready->progress_ = 1.0f;
    ready->done_ = true;
    buildNow(rt, ready->scene_);
  }
}

}  // namespace crank
