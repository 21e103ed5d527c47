/*
 * Moves from one scene to another, either at once or through a coroutine that waits, starts a
 * background load and ends when it is done.
 */
#include "menus/SceneLoading.h"

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace crank {

Routine SceneLoading::inBackground(std::shared_ptr<AsyncOperation>& async, Scenes target, LoadWait wait,
                                   float seconds) {
  if (wait == LoadWait::ScaledTime) co_await WaitForSeconds{seconds};
  if (wait == LoadWait::RealTime) co_await WaitForSecondsRealtime{seconds};
  Log::message("Loading scene '" + sceneName(target) + "'");
  // The caller's handle is assigned only after the wait; until then it keeps its earlier value.
  async = Runtime::current().scenes().LoadSceneAsync(sceneName(target));
  // With no operation there is nothing to poll, so the routine ends here.
  if (!async) co_return;
  const std::shared_ptr<AsyncOperation> op = async;  // kept alive by the routine; the wait sees a pointer
  const AsyncOperation* load = op.get();
  co_await WaitUntil{[load] { return load->isDone(); }};
}

void SceneLoading::now(Scenes target) {
  Log::message("Switching to scene '" + sceneName(target) + "'");
  Runtime::current().scenes().LoadScene(sceneName(target));
}

}  // namespace crank
