#pragma once
// One running game world: the objects of the active scene (and those that survive loads), the
// clocks, routines, delayed calls, the scene manager and the game's services (save record,
// preferences, random source, audio, ads, calendar...). A fresh runtime is a fresh game.
// Several may live in one process; one is current at a time, and game code reaches it through
// Runtime::current(). A runtime is current while it steps or builds a scene, and wherever a
// Runtime::Use scope says so.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace crank {

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& current();  // stops the program with a message when no runtime runs
  static bool hasCurrent();

  // Makes a runtime the current one for the scope's life, then puts the previous one back.
  class Use {
   public:
    explicit Use(Runtime& rt);
    ~Use();
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

   private:
    Runtime* previous_;
  };

  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  SceneManager& scenes() { return scenes_; }

  // Objects.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  void Destroy(GameObject& obj);          // at the end of this frame, with its children
  void Destroy(GameObject& obj, float delaySeconds);
  void DestroyComponent(Component& c);   // at the end of this frame
  void DontDestroyOnLoad(GameObject& obj);

  GameObject* Find(std::string_view name) const;  // active objects only
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& o : objects_) {
      if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
      if (auto* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& o : objects_) {
      if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
      for (auto* c : o->GetComponents<T>()) out.push_back(c);
    }
    return out;
  }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  GameObject* objectById(long long id) const;  // null once destroyed

  // Advances one frame by realDelta seconds of real time, as the current runtime.
  void step(float realDelta);

  // Destroys every object, survivors included, calling their OnDestroy hooks; the services
  // stay until the runtime goes, so the program can still save after its last scene.
  void destroyAllObjects();

  // Per-world services (physics world, input, save record, preferences, ad service...), made
  // on first use and gone with the runtime. A service whose constructor is private befriends
  // Runtime.
  template <class T>
  T& service() {
    auto it = services_.find(std::type_index(typeid(T)));
    if (it == services_.end()) {
      std::shared_ptr<T> holder(new T());
      it = services_.emplace(std::type_index(typeid(T)), holder).first;
    }
    return *std::static_pointer_cast<T>(it->second);
  }
  template <class T>
  T* findService() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : std::static_pointer_cast<T>(it->second).get();
  }
  template <class T>
  void setService(std::shared_ptr<T> s) {
    services_[std::type_index(typeid(T))] = std::move(s);
  }

  // Hooks for the layers below the game: the physics step after each FixedUpdate pass,
  // and work at the very start and end of each frame.
  using Hook = std::function<void()>;
  int addFixedStepHook(Hook h);
  int addFrameStartHook(Hook h);
  int addFrameEndHook(Hook h);
  void removeHook(int id);

  // Lifecycle plumbing used by GameObject and Component.
  void componentAdded(Component& c);
  void activationChanged(GameObject& obj);
  void componentEnabledChanged(Component& c);
  RoutineId startRoutine(Component& owner, Routine r);
  void stopRoutine(Component& owner, RoutineId id);
  void stopRoutines(Component& owner);
  void addInvoke(Component& owner, const std::string& name, float delay, float rate,
                 std::function<void()> fn);
  void cancelInvokes(Component& owner, const std::string* name);
  bool isInvoking(const Component& owner, const std::string& name) const;

  // Scene switching (SceneManager calls these).
  void unloadScene();
  void beginBuild();
  void endBuild();
  bool building() const { return buildDepth_ > 0; }

  long long componentCalls() const { return componentCalls_; }

 private:
  template <class Fn>
  void forEachLive(Fn&& fn);
  void runStarts();
  void runFixedSteps();
  void runInvokes();
  void runRoutines();
  void endOfFrame();
  void wake(Component& c);
  void deliverEnable(Component& c);
  void deliverDisable(Component& c);
  void destroyNow(GameObject& obj);
  void runHooks(std::vector<std::pair<int, Hook>>& hooks);

  TimeState time_;
  SceneManager scenes_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::unordered_map<long long, GameObject*> byId_;
  long long nextObjectId_ = 1;
  int buildDepth_ = 0;
  std::vector<Component*> pendingWake_;
  std::vector<std::pair<GameObject*, double>> delayedDestroys_;
  std::vector<Component*> componentsToDestroy_;

  struct RoutineSlot {
    Component* owner;
    RoutineId id;
    Routine::Handle handle;
    bool running = false;
    bool stopped = false;
  };
  std::vector<RoutineSlot> routines_;
  RoutineId nextRoutineId_ = 1;

  struct InvokeSlot {
    Component* owner;
    std::string name;
    double next;
    float rate;  // < 0: once
    std::function<void()> fn;
    bool cancelled = false;
  };
  std::vector<InvokeSlot> invokes_;

  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  std::vector<std::pair<int, Hook>> fixedHooks_, startHooks_, endHooks_;
  int nextHookId_ = 1;
  long long componentCalls_ = 0;
  Runtime* previous_ = nullptr;
};

}  // namespace crank
