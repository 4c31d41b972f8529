#pragma once
// Runtime: owns the objects of the running game, the clock, the scheduler, the systems and the scene
// state, and runs the frame. One runtime exists at a time; Runtime::Current() reaches it.
//
// Frame order (Step):
//   1. a pending scene load (the old scene's objects removed, the new one built and awoken)
//   2. Start of every behaviour that is awake, switched on and not started yet
//   3. physics steps, as many as the scaled frame time allows: FixedUpdate callbacks, then each
//      system's PhysicsStep (world step, then contact callbacks)
//   4. input
//   5. Update callbacks
//   6. due delayed calls and routine resumptions
//   7. LateUpdate callbacks
//   8. render
// Deferred destruction is carried out at the end of every phase above (and after a scene's Awake
// pass), so an object destroyed in a callback is usable until its phase ends and gone from then on.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scheduler.h"
#include "engine/core/system.h"
#include "engine/core/time.h"
#include "engine/input/input_state.h"

namespace engine {

class Resources;
class SceneLoader;
class Registry;

struct RuntimeConfig {
  // Asset folders, later ones layered over earlier ones. Empty: the built-in assets folder.
  std::vector<std::filesystem::path> assetDirs;
  double fixedDelta = 0.02;
  int frameRate = 60;
  // Host settings the platform services read.
  std::filesystem::path dataDir;    // the app's private data folder
  uint64_t seed = 0;                // random source
  std::string platform = "android";  // "android" or "desktop"
  // The screen in pixels, landscape; known before any behaviour is made.
  int screenWidth = 2560;
  int screenHeight = 1440;
};

class Runtime {
 public:
  explicit Runtime(RuntimeConfig config = {});
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  static Runtime& Current();
  static Runtime* TryCurrent();

  // --- objects ---
  // A new, active, empty object in the current scene (under `parent` when given).
  Ref<GameObject> CreateObject(std::string name, const Ref<GameObject>& parent = {});
  // Creates a template ("Prefabs/ball1"); Awake and OnEnable of its behaviours run inside the call.
  // Empty (with a log line) when the template is missing or bad.
  Ref<GameObject> Instantiate(std::string_view templatePath, std::optional<Vec3> position = {},
                              const Ref<GameObject>& parent = {});
  // Marks for removal at the end of the current phase (or after `delay` scaled seconds).
  void Destroy(const Ref<GameObject>& object, float delay = 0);
  void Destroy(const Ref<Component>& component, float delay = 0);
  // Keeps the object's root across scene loads.
  void DontDestroyOnLoad(const Ref<GameObject>& object);

  // The first active object with this name (or "A/B" path from a root).
  Ref<GameObject> Find(std::string_view nameOrPath) const;
  // The first active object with this tag.
  Ref<GameObject> FindWithTag(std::string_view tag) const;
  std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  Ref<T> FindObjectOfType() const;
  // Every live object (roots and children), in creation order.
  std::vector<Ref<GameObject>> AllObjects() const;
  std::vector<Ref<GameObject>> RootObjects() const;

  // --- scenes ---
  // Asks for a scene by name (or build index); it is loaded at the start of the next frame, so the
  // rest of the calling handler and of this frame still run in the old scene.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  // Loads at once (start-up and tests). False, with a log line, when the scene cannot be loaded.
  bool LoadSceneNow(std::string_view name);
  const std::string& activeSceneName() const { return sceneName_; }
  int activeSceneBuildIndex() const { return sceneBuildIndex_; }

  // --- frames ---
  void Step();  // one frame of clock().frameDelta seconds
  void StepFrames(int64_t frames);
  void StepSeconds(double seconds);  // whole frames covering the time

  // --- app events ---
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();  // OnApplicationQuit to everyone (once); then quitRequested() is true
  // Quitting from inside the game (the device's quit): OnApplicationQuit goes out at the end of this
  // frame, so every handler of the frame finishes first and nothing unsaved is lost.
  void RequestQuit() { quitPending_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // --- parts ---
  Clock& clock() { return clock_; }
  const RuntimeConfig& config() const { return config_; }
  // A window front end takes the resolution the game asks for as its logical screen.
  void SetScreenSize(int width, int height) {
    config_.screenWidth = width;
    config_.screenHeight = height;
  }
  InputState& input() { return input_; }
  Scheduler& scheduler() { return scheduler_; }
  Resources& resources() { return *resources_; }
  SceneLoader& loader() { return *loader_; }

  template <class S>
  S* AddSystem(std::unique_ptr<S> system);
  template <class S>
  S* GetSystem() const;

  // Carries out pending destruction now (the end of a phase).
  void FlushDestroyed();

  // Changes whenever an object is made, removed, shown, hidden, re-parented or retagged, or a component
  // is added, removed, switched on or off: a cache of a scene query (the main camera) is good while
  // this stays the same. One count for every runtime, so a cache never mistakes one runtime for another.
  static uint64_t sceneVersion() { return sceneVersion_; }

 private:
  // The engine's own entry points, for the classes that build and change the scene.
  friend class GameObject;
  friend class Behaviour;
  friend class SceneLoader;

  std::shared_ptr<GameObject> NewObject(std::string name, const std::shared_ptr<GameObject>& parent);
  // Runs Awake/OnEnable over a freshly built tree, in tree order (the loader's second pass).
  void AwakeTree(const std::vector<std::shared_ptr<GameObject>>& tree);
  void OnAttach(GameObject& object, const std::shared_ptr<Component>& component);
  void OnActiveChanged(GameObject& object, bool wasActive);
  void EnableBehaviour(Behaviour& b);
  void DisableBehaviour(Behaviour& b);
  bool building() const { return buildDepth_ > 0; }
  struct BuildScope {
    explicit BuildScope(Runtime& r) : rt(r) { ++rt.buildDepth_; }
    ~BuildScope() { --rt.buildDepth_; }
    Runtime& rt;
  };
  static void SceneChanged() { ++sceneVersion_; }
  // Hears frame callbacks: switched on, on a shown object, not removed (and started: callers ask).
  static bool Live(const Behaviour& b);
  // A small number per system type, given on first use: GetSystem is an index, not a hash, since
  // services are reached from frame code (Device::Current()).
  static size_t NextSystemSlot();
  template <class S>
  static size_t SystemSlot() {
    static const size_t slot = NextSystemSlot();
    return slot;
  }

  void ApplyPendingLoad();
  void UnloadScene();
  void RemoveObjectTree(const std::shared_ptr<GameObject>& object);
  void RemoveComponent(const std::shared_ptr<Component>& component);
  void ReleaseZombieRefs();
  void RunStarts();
  void RunPhysics();
  template <class Fn>
  void RunPhase(std::vector<Behaviour*>& list, Fn&& fn);
  void CompactLists();
  void DestroyEverything();

  RuntimeConfig config_;
  Clock clock_;
  InputState input_;
  Scheduler scheduler_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<SceneLoader> loader_;
  std::vector<std::shared_ptr<GameObject>> objects_;
  // Every behaviour in creation order, the callback order; it holds them, the lists below point into it.
  std::vector<std::shared_ptr<Behaviour>> behaviours_;
  std::vector<Behaviour*> waitingToStart_;  // not started yet (awake or not), creation order
  // The behaviours whose class overrides the callback, creation order.
  std::vector<Behaviour*> fixedUpdates_, updates_, lateUpdates_;
  int walking_ = 0;  // inside a walk of the lists: compacting them waits until it ends
  uint64_t startsWalkedAt_ = ~uint64_t{0};  // sceneVersion_ as the last start walk began
  std::vector<std::shared_ptr<GameObject>> pendingObjects_;
  std::vector<std::shared_ptr<Component>> pendingComponents_;
  std::vector<std::weak_ptr<Component>> zombies_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<EngineSystem*> systemsBySlot_;  // by SystemSlot<S>(); null where none was made
  std::optional<std::string> pendingLoad_;
  std::string sceneName_;
  int sceneBuildIndex_ = -1;
  int buildDepth_ = 0;
  bool quitRequested_ = false;
  bool quitPending_ = false;
  bool compactObjects_ = false;  // something was removed since the lists were last compacted
  static inline uint64_t sceneVersion_ = 0;
};

template <class T>
Ref<T> Runtime::FindObjectOfType() const {
  for (const auto& o : objects_) {
    if (!o->IsGone() && o->activeInHierarchy()) {
      if (auto c = o->GetComponent<T>()) return c;
    }
  }
  return {};
}

template <class S>
S* Runtime::AddSystem(std::unique_ptr<S> system) {
  S* raw = system.get();
  const size_t slot = SystemSlot<S>();
  if (slot >= systemsBySlot_.size()) systemsBySlot_.resize(slot + 1, nullptr);
  systemsBySlot_[slot] = raw;
  systems_.push_back(std::move(system));
  return raw;
}

template <class S>
S* Runtime::GetSystem() const {
  const size_t slot = SystemSlot<S>();
  return slot < systemsBySlot_.size() ? static_cast<S*>(systemsBySlot_[slot]) : nullptr;
}

// Shorthands for game code, on the current runtime.
Ref<GameObject> Instantiate(std::string_view templatePath, std::optional<Vec3> position = {},
                            const Ref<GameObject>& parent = {});
void Destroy(const Ref<GameObject>& object, float delay = 0);
void Destroy(const Ref<Component>& component, float delay = 0);
void DontDestroyOnLoad(const Ref<GameObject>& object);

}  // namespace engine
