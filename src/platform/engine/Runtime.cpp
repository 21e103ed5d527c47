/*
 * Owns the game objects and drives their components one frame at a time: step() advances the
 * clocks, runs starts, fixed steps, updates, invokes, routines and late updates, and leaves
 * deletion to endOfFrame(). Destroy() only marks, so loops can walk objects_ by index while
 * component hooks create and destroy things. Flags in each component's life() record which hooks
 * it has had and so which may come next. Engine code finds its runtime through a global pointer,
 * which Use switches for a scope and then restores.
 */
#include "platform/engine/Runtime.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/engine/Log.h"

namespace crank {
namespace {
Runtime* g_current = nullptr;
std::vector<Runtime*> g_live;  // every runtime not yet destroyed, oldest first

bool live(const Runtime* rt) { return std::find(g_live.begin(), g_live.end(), rt) != g_live.end(); }
}  // namespace

// Runtimes nest: a new one becomes current at once and remembers the one it displaced.
Runtime::Runtime() {
  previous_ = g_current;
  g_current = this;
  g_live.push_back(this);
}

Runtime::~Runtime() {
  {
    // Its own objects' last hooks see this runtime's services, whichever runtime was current.
    Use use(*this);
    // Objects go first, then leftover routine frames, then services, so OnDestroy and the
    // destructors of routine locals can still reach the services.
    destroyAllObjects();
    for (auto& r : routines_)
      if (r.handle) r.handle.destroy();
    routines_.clear();
    services_.clear();
  }
  // Delisted only after the teardown: the inner Use in destroyAllObjects() restores this runtime
  // only while it is in g_live.
  g_live.erase(std::find(g_live.begin(), g_live.end(), this));
  // The displaced runtime may have gone first. With A, B and C made in order and B already
  // destroyed, destroying C finds B not live and makes A current.
  if (g_current == this) g_current = live(previous_) ? previous_ : (g_live.empty() ? nullptr : g_live.back());
}

// Marks all objects before tearing down the first, so a Find() from an OnDestroy hook returns none
// of the dying ones. Teardown then goes from newest to oldest.
void Runtime::destroyAllObjects() {
  Use use(*this);
  for (auto& obj : objects_)
    if (!obj->destroyed()) obj->markDestroyPending();
  for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) destroyNow(**it);
  objects_.clear();
  byId_.clear();
}

Runtime& Runtime::current() {
  if (!g_current) {
    std::fputs("No game runtime is running: game state was used before a Runtime was made\n", stderr);
    std::abort();
  }
  return *g_current;
}
bool Runtime::hasCurrent() { return g_current != nullptr; }

Runtime::Use::Use(Runtime& rt) : previous_(g_current) { g_current = &rt; }
// A runtime destroyed within the scope has left g_live; null is restored then, not a dangling
// pointer.
Runtime::Use::~Use() { g_current = live(previous_) ? previous_ : nullptr; }

// ---- objects ---------------------------------------------------------------------------

GameObject& Runtime::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), nextObjectId_++));
  GameObject& obj = *objects_.back();
  byId_[obj.id()] = &obj;
  if (parent) obj.transform().setParent(parent, false);
  return obj;
}

void Runtime::Destroy(GameObject& obj) { obj.markDestroyPending(); }

// Ids come from a counter and are not handed out again, so an old id gives null once its object is
// gone, not some later object.
GameObject* Runtime::objectById(long long id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

void Runtime::Destroy(GameObject& obj, float delaySeconds) {
  if (delaySeconds <= 0.0f) return Destroy(obj);
  // The deadline is in scaled game time, so the countdown stands still while the time scale is 0.
  delayedDestroys_.emplace_back(&obj, time_.time + delaySeconds);
}

void Runtime::DestroyComponent(Component& c) { componentsToDestroy_.push_back(&c); }

void Runtime::DontDestroyOnLoad(GameObject& obj) {
  // Only whole trees survive: detach from any parent first.
  obj.transform().setParent(nullptr, true);
  obj.markDontDestroyOnLoad();
}

// Objects are kept in creation order, so the oldest match wins.
GameObject* Runtime::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyed() && o->activeInHierarchy() && o->name() == name) return o.get();
  return nullptr;
}
GameObject* Runtime::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (!o->destroyed() && o->activeInHierarchy() && o->tag() == tag) return o.get();
  return nullptr;
}
std::vector<GameObject*> Runtime::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->destroyed() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
  return out;
}

// ---- lifecycle -------------------------------------------------------------------------

static bool shouldBeEnabled(const Component& c) {
  // This is the state a component should be in; enabledCalled is the state its hooks last told it.
  // The deliver functions close the gap between the two.
  return c.enabled() && !c.life().destroyed && c.gameObject().activeInHierarchy() &&
         !c.gameObject().destroyed();
}

// With deliverDisable(), keeps the two hooks strictly alternating. The flag changes before the
// hook runs, so a hook that triggers the same change again does not re-enter itself.
void Runtime::deliverEnable(Component& c) {
  if (c.life().enabledCalled) return;
  c.life().enabledCalled = true;
  ++componentCalls_;
  c.OnEnable();
}

void Runtime::deliverDisable(Component& c) {
  if (!c.life().enabledCalled) return;
  c.life().enabledCalled = false;
  ++componentCalls_;
  c.OnDisable();
}

// Awake comes once, when the object is first found active; one added to an inactive object waits
// for activationChanged(). The enabled state is read after Awake, which may have changed it.
void Runtime::wake(Component& c) {
  if (!c.gameObject().activeInHierarchy() || c.life().destroyed) return;
  if (!c.life().awoken) {
    c.life().awoken = true;
    ++componentCalls_;
    c.Awake();
  }
  if (shouldBeEnabled(c)) deliverEnable(c);
}

void Runtime::componentAdded(Component& c) {
  if (building())
    pendingWake_.push_back(&c);
  else
    wake(c);
}

void Runtime::componentEnabledChanged(Component& c) {
  // A component not yet awake needs no hook here: wake() and endBuild() read its enabled state
  // after Awake.
  if (building() || !c.life().awoken) return;
  if (shouldBeEnabled(c))
    deliverEnable(c);
  else
    deliverDisable(c);
}

void Runtime::activationChanged(GameObject& obj) {
  if (building()) return;
  // Snapshot the subtree: hooks may change it.
  std::vector<GameObject*> tree{&obj};
  // The list grows while it is walked, which gives breadth-first order: parents are told before
  // their children.
  for (size_t i = 0; i < tree.size(); ++i)
    for (Transform* ch : tree[i]->transform().children()) tree.push_back(&ch->gameObject());
  for (GameObject* o : tree) {
    if (o->destroyed()) continue;
    // Asked anew for each object, since a hook earlier in the walk may have switched it again.
    const bool active = o->activeInHierarchy();
    for (size_t j = 0; j < o->components().size(); ++j) {
      Component& c = *o->components()[j];
      if (c.life().destroyed) continue;
      if (active) {
        if (!c.life().awoken)
          wake(c);
        else if (shouldBeEnabled(c))
          deliverEnable(c);
      } else {
        deliverDisable(c);
        stopRoutines(c);  // routines end when their object is deactivated
      }
    }
  }
}

void Runtime::beginBuild() { ++buildDepth_; }

void Runtime::endBuild() {
  // Builds nest, and only the outermost end wakes the components.
  if (--buildDepth_ > 0) return;
  // Moved to a local list, so a hook that opens a build of its own fills and drains pendingWake_
  // without disturbing this walk.
  auto pending = std::move(pendingWake_);
  pendingWake_.clear();
  // Every component is awake before any is enabled, so wiring done in Awake is seen by OnEnable.
  for (Component* c : pending)
    if (c->gameObject().activeInHierarchy() && !c->life().awoken && !c->life().destroyed) {
      c->life().awoken = true;
      ++componentCalls_;
      c->Awake();
    }
  for (Component* c : pending)
    if (c->life().awoken && shouldBeEnabled(*c)) deliverEnable(*c);
}

template <class Fn>
void Runtime::forEachLive(Fn&& fn) {
  // The count is taken up front, so objects created by a hook wait for a later pass. Indexes are
  // used because such a creation can reallocate the vector.
  const size_t count = objects_.size();
  for (size_t i = 0; i < count && i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    for (size_t j = 0; j < o->components().size(); ++j) {
      Component* c = o->components()[j].get();
      if (!c->life().started || !c->life().enabledCalled || c->life().destroyed) continue;
      ++componentCalls_;
      fn(*c);
      // The hook may have destroyed or deactivated its own object; its remaining components are
      // then passed over.
      if (o->destroyed() || !o->activeInHierarchy()) break;
    }
  }
}

// Start comes once and only after OnEnable, so a component added disabled gets it in the first
// frame that finds it enabled. One created later in a frame is skipped by forEachLive() until the
// next frame's pass here.
void Runtime::runStarts() {
  const size_t count = objects_.size();
  for (size_t i = 0; i < count && i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    for (size_t j = 0; j < o->components().size(); ++j) {
      Component* c = o->components()[j].get();
      if (c->life().started || !c->life().enabledCalled || c->life().destroyed) continue;
      c->life().started = true;
      ++componentCalls_;
      c->Start();
    }
  }
}

void Runtime::runFixedSteps() {
  time_.fixedAccumulator += time_.deltaTime;
  int steps = 0;
  const double step = time_.fixedDeltaTime;
  const float frameDelta = time_.deltaTime;
  // The small slack lets a sum that rounding left just under a full step count as one; the
  // remainder can then dip below zero, hence the clamp after the loop.
  while (time_.fixedAccumulator + 1e-9 >= step && steps < time_.maxFixedStepsPerFrame) {
    time_.inFixedStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    time_.fixedTime += step;
    forEachLive([](Component& c) { c.FixedUpdate(); });
    runHooks(fixedHooks_);
    time_.fixedAccumulator -= step;
    ++steps;
  }
  // At the cap the backlog is cut to one step, so a stall does not burden the following frames.
  // With a cap of 5, a 0.02 s step and 0.3 s gathered, 0.2 s would remain and 0.02 s is kept.
  if (steps == time_.maxFixedStepsPerFrame) time_.fixedAccumulator = std::min(time_.fixedAccumulator, step);
  if (time_.fixedAccumulator < 0) time_.fixedAccumulator = 0;
  time_.inFixedStep = false;
  time_.deltaTime = frameDelta;
}

void Runtime::runInvokes() {
  const size_t count = invokes_.size();
  for (size_t i = 0; i < count && i < invokes_.size(); ++i) {
    // Index access: a call may add invokes and reallocate.
    if (invokes_[i].cancelled) continue;
    Component* owner = invokes_[i].owner;
    // Calls of an inactive object are held, not dropped. A merely disabled component still gets
    // its calls.
    if (!owner->gameObject().activeInHierarchy() || owner->life().destroyed) continue;
    // Repeats catch up within one frame: due at 1.0 with rate 0.1, at time 1.25 it is called for
    // 1.0, 1.1 and 1.2, and is next due at 1.3.
    while (!invokes_[i].cancelled && invokes_[i].next <= time_.time + 1e-5) {
      // Copied, and the slot updated before the call, because fn may add invokes and move the
      // slots in memory.
      auto fn = invokes_[i].fn;
      if (invokes_[i].rate < 0) {
        invokes_[i].cancelled = true;
      } else {
        // The floor keeps the loop finite: with a rate of 0 the due time would never pass the
        // clock.
        invokes_[i].next += std::max(invokes_[i].rate, 1e-4f);
      }
      ++componentCalls_;
      fn();
    }
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                [](const InvokeSlot& s) { return s.cancelled; }),
                 invokes_.end());
}

void Runtime::runRoutines() {
  const size_t count = routines_.size();
  for (size_t i = 0; i < count && i < routines_.size(); ++i) {
    if (routines_[i].stopped) continue;
    Component* owner = routines_[i].owner;
    if (!owner->gameObject().activeInHierarchy() || owner->life().destroyed) continue;
    // A coroutine must not be destroyed while it executes, so a stop from inside only marks the
    // slot and the sweep below frees it.
    routines_[i].running = true;
    Routine::Handle h = routines_[i].handle;
    const bool finished = routine_detail::step(h);
    routines_[i].running = false;
    if (finished) routines_[i].stopped = true;
  }
  for (auto& r : routines_)
    if (r.stopped && !r.running && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const RoutineSlot& s) { return !s.handle; }),
                  routines_.end());
}

// Takes ownership of the coroutine and runs it to its first wait before returning. Gives 0 when
// nothing was started; a routine that finishes at once still gets an id.
RoutineId Runtime::startRoutine(Component& owner, Routine r) {
  Routine::Handle h = r.release();
  if (!h) return 0;
  if (!owner.gameObject().activeInHierarchy() || owner.life().destroyed) {
    Log::warning("Coroutine couldn't be started because the game object '" +
                 owner.gameObject().name() + "' is inactive!");
    h.destroy();
    return 0;
  }
  const RoutineId id = nextRoutineId_++;
  routines_.push_back({&owner, id, h, true, false});
  const size_t index = routines_.size() - 1;
  const bool finished = routine_detail::begin(h);
  // The vector may have grown while the routine ran; find our slot again.
  for (size_t i = index; i < routines_.size(); ++i)
    if (routines_[i].id == id) {
      routines_[i].running = false;
      // The emptied slot stays until the sweep in runRoutines(), since erasing it here would shift
      // slots under a loop that may be running.
      if (finished || routines_[i].stopped) {
        routines_[i].handle.destroy();
        routines_[i].handle = {};
        routines_[i].stopped = true;
      }
      break;
    }
  return id;
}

void Runtime::stopRoutine(Component& owner, RoutineId id) {
  for (auto& r : routines_)
    if (r.owner == &owner && r.id == id) r.stopped = true;
}

// Idle routines are freed at once, because their owner may be about to go; a running one is freed
// by the code that resumed it.
void Runtime::stopRoutines(Component& owner) {
  for (auto& r : routines_)
    if (r.owner == &owner) {
      r.stopped = true;
      if (!r.running && r.handle) {
        r.handle.destroy();
        r.handle = {};
      }
    }
}

void Runtime::addInvoke(Component& owner, const std::string& name, float delay, float rate,
                        std::function<void()> fn) {
  // A negative rate means a single call, and a negative delay counts as none.
  invokes_.push_back({&owner, name, time_.time + std::max(0.0f, delay), rate, std::move(fn), false});
}

// Slots are only marked, since runInvokes() may be walking them. A null name cancels all of the
// owner's calls.
void Runtime::cancelInvokes(Component& owner, const std::string* name) {
  for (auto& s : invokes_)
    if (s.owner == &owner && (!name || s.name == *name)) s.cancelled = true;
}

bool Runtime::isInvoking(const Component& owner, const std::string& name) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeSlot& s) {
    return s.owner == &owner && !s.cancelled && s.name == name;
  });
}

// ---- frame -----------------------------------------------------------------------------

void Runtime::step(float realDelta) {
  Use use(*this);
  realDelta = std::max(0.0f, realDelta);
  ++time_.frameCount;
  time_.unscaledDeltaTime = realDelta;
  time_.unscaledTime += realDelta;
  // The cap comes before the scale, and the unscaled clock ignores both: 0.3 s real with a cap of
  // 0.1 and a scale of 0.5 gives a deltaTime of 0.05.
  time_.deltaTime = std::min(realDelta, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;

  runHooks(startHooks_);
  runStarts();
  runFixedSteps();
  forEachLive([](Component& c) { c.Update(); });
  runInvokes();
  runRoutines();
  forEachLive([](Component& c) { c.LateUpdate(); });
  endOfFrame();
}

void Runtime::endOfFrame() {
  // Expired delays are marked before the scan below, so those objects go in this same frame.
  for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
    if (it->second <= time_.time + 1e-5) {
      it->first->markDestroyPending();
      it = delayedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  // Destroy marked objects, then let the scene manager switch scenes.
  bool any = false;
  for (auto& o : objects_) any = any || o->destroyed();
  if (any) {
    for (auto& o : objects_)
      if (o->destroyed()) destroyNow(*o);
    // Memory is released only after all the destroyNow() calls, so one dying object's hooks can
    // still touch another.
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed(); });
  }
  if (!componentsToDestroy_.empty()) {
    auto list = std::move(componentsToDestroy_);
    componentsToDestroy_.clear();
    for (Component* c : list) {
      // A component may be queued twice; the flag set on the first pass keeps its hooks from
      // running again.
      if (c->life().destroyed) continue;
      if (c->life().awoken) {
        deliverDisable(*c);
        ++componentCalls_;
        c->OnDestroy();
      }
      c->life().destroyed = true;
      stopRoutines(*c);
      cancelInvokes(*c, nullptr);
      std::erase(pendingWake_, c);
    }
    // Freed after the whole list is done, as later entries may point to the same component.
    for (auto& o : objects_) o->removeDestroyedComponents();
  }
  scenes_.endOfFrame(*this);
  runHooks(endHooks_);
}

// Sends the last hooks and removes the queued pointers to the object; the caller frees it. A
// second call finds the components flagged destroyed and sends no hooks.
void Runtime::destroyNow(GameObject& obj) {
  for (auto& c : obj.components()) {
    if (c->life().awoken && !c->life().destroyed) {
      deliverDisable(*c);
      ++componentCalls_;
      c->OnDestroy();
    }
    c->life().destroyed = true;
    stopRoutines(*c);
    cancelInvokes(*c, nullptr);
  }
  std::erase_if(pendingWake_, [&](Component* c) { return &c->gameObject() == &obj; });
  std::erase_if(componentsToDestroy_, [&](Component* c) { return &c->gameObject() == &obj; });
  std::erase_if(delayedDestroys_, [&](auto& d) { return d.first == &obj; });
  byId_.erase(obj.id());
  obj.transform().setParent(nullptr, true);
  // Children were marked with it; detach them so no pointer dangles while they go too.
  while (obj.transform().childCount() > 0) obj.transform().child(0).setParent(nullptr, true);
}

// Marks everything not kept across loads before the first teardown, so hooks can tell which
// objects are going.
void Runtime::unloadScene() {
  for (auto& o : objects_)
    if (!o->dontDestroyOnLoad()) o->markDestroyPending();
  for (auto& o : objects_)
    if (o->destroyed()) destroyNow(*o);
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed(); });
  // Cancelled slots still point to owners that were just freed, so they are dropped now.
  std::erase_if(invokes_, [](const InvokeSlot& s) { return s.cancelled; });
}

// ---- hooks -----------------------------------------------------------------------------

int Runtime::addFixedStepHook(Hook h) {
  // One counter numbers all three lists, which is why removeHook() needs only the id.
  fixedHooks_.emplace_back(nextHookId_, std::move(h));
  return nextHookId_++;
}
int Runtime::addFrameStartHook(Hook h) {
  startHooks_.emplace_back(nextHookId_, std::move(h));
  return nextHookId_++;
}
int Runtime::addFrameEndHook(Hook h) {
  endHooks_.emplace_back(nextHookId_, std::move(h));
  return nextHookId_++;
}
void Runtime::removeHook(int id) {
  for (auto* list : {&fixedHooks_, &startHooks_, &endHooks_})
    std::erase_if(*list, [id](auto& p) { return p.first == id; });
}
void Runtime::runHooks(std::vector<std::pair<int, Hook>>& hooks) {
  // A hook may add or remove hooks: run the list as it stood.
  const auto copy = hooks;  // NOLINT(performance-unnecessary-copy-initialization)
  for (auto& [id, h] : copy) h();
}

}  // namespace crank
