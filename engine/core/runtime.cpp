/*
 * Owns the objects and components of a running game and drives them frame by frame. Step advances
 * the clock, then runs the pending scene load, Start calls, physics, input, updates, delayed
 * calls, late updates and rendering in that order. Destroy only queues; FlushDestroyed carries out
 * the removals between phases. The per-phase lists hold raw pointers that behaviours_ keeps valid,
 * and walking_ holds off their compaction while a walk is under way. Unloading a scene removes its
 * unkept trees and then releases the Refs of gone components.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/class_table.h"
#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_loader.h"

namespace engine {
namespace {
// Names the newest runtime; a destructor clears it only if it still names the runtime being
// destroyed.
Runtime* g_current = nullptr;

// How many rounds a removal may take while removed objects' callbacks destroy or make more.
constexpr int kFlushPasses = 64;
constexpr int kUnloadPasses = 8;
}

size_t Runtime::NextSystemSlot() {
  static size_t next = 0;
  return next++;
}

// Says nothing about Awake or Start having run; callers check awake_ or started_ themselves.
bool Runtime::Live(const Behaviour& b) {
  return b.enabled_ && !b.gone_ && b.attached_ && b.attached_->activeInHierarchy();
}

Runtime::Runtime(RuntimeConfig config) : config_(std::move(config)) {
  SceneChanged();
  if (g_current) LogError("a second runtime was created while one is running; the newer one is current");
  g_current = this;
  if (config_.assetDirs.empty()) config_.assetDirs.push_back(DefaultAssetsDir());
  // Zero or negative settings fall back to 0.02 s steps and 60 frames a second. Both results must
  // stay above zero: with a zero step RunPhysics would never leave its loop, and StepSeconds
  // divides by frameDelta.
  clock_.fixedDelta = config_.fixedDelta > 0 ? config_.fixedDelta : 0.02;
  clock_.frameDelta = 1.0 / (config_.frameRate > 0 ? config_.frameRate : 60);
  resources_ = std::make_unique<Resources>(config_.assetDirs);
  loader_ = std::make_unique<SceneLoader>(*this);
}

Runtime::~Runtime() {
  // Objects go first, while the scheduler, the systems and Current() still work for their removal
  // callbacks.
  DestroyEverything();
  scheduler_.Clear();
  systemsBySlot_.clear();
  // Systems go last in reverse order; they may hold state that objects referred to.
  while (!systems_.empty()) systems_.pop_back();
  if (g_current == this) g_current = nullptr;
}

Runtime& Runtime::Current() {
  assert(g_current && "no runtime is running");
  return *g_current;
}

Runtime* Runtime::TryCurrent() { return g_current; }

// ---------------------------------------------------------------------------------------------------
// Objects

std::shared_ptr<GameObject> Runtime::NewObject(std::string name, const std::shared_ptr<GameObject>& parent) {
  auto object = std::make_shared<GameObject>(std::move(name));
  objects_.push_back(object);
  // A gone parent is ignored and the object becomes a root. The parent holds the child through a
  // Ref but the child holds the parent weakly, so the pair forms no ownership cycle.
  if (parent && !parent->IsGone()) {
    object->parent_ = parent;
    object->parentRaw_ = parent.get();
    object->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(Ref<GameObject>(object));
  }
  SceneChanged();
  return object;
}

Ref<GameObject> Runtime::CreateObject(std::string name, const Ref<GameObject>& parent) {
  std::shared_ptr<GameObject> p;
  if (parent) p = std::static_pointer_cast<GameObject>(parent.Shared());
  return Ref<GameObject>(NewObject(std::move(name), p));
}

Ref<GameObject> Runtime::Instantiate(std::string_view templatePath, std::optional<Vec3> position,
                                     const Ref<GameObject>& parent) {
  return loader_->Instantiate(templatePath, position, parent);
}

// Queues the object; removal and its callbacks wait for the next FlushDestroyed. A delay counts on
// the scaled clock, so it stands still while timeScale is 0. The Ref in the delayed action is
// checked again when it fires, in case the object went earlier.
void Runtime::Destroy(const Ref<GameObject>& object, float delay) {
  if (!object) return;
  if (delay > 0) {
    Ref<GameObject> target = object;
    scheduler_.AddAction(object.Shared(), clock_.time + delay, [this, target] { Destroy(target, 0); });
    return;
  }
  if (object->destroyPending_) return;
  object->destroyPending_ = true;
  pendingObjects_.push_back(std::static_pointer_cast<GameObject>(object.Shared()));
}

void Runtime::Destroy(const Ref<Component>& component, float delay) {
  if (!component) return;
  if (delay > 0) {
    Ref<Component> target = component;
    scheduler_.AddAction(component.Shared(), clock_.time + delay, [this, target] { Destroy(target, 0); });
    return;
  }
  // No pending mark here: a component queued twice is dropped the second time by the IsGone check
  // in RemoveComponent.
  pendingComponents_.push_back(std::static_pointer_cast<Component>(component.Shared()));
}

void Runtime::DontDestroyOnLoad(const Ref<GameObject>& object) {
  if (!object) return;
  // The mark goes on the root because UnloadScene looks at kept_ on roots only, so the whole tree
  // around the object stays.
  object->root()->kept_ = true;
}

Ref<GameObject> Runtime::Find(std::string_view nameOrPath) const {
  // A plain name matches the first active object in creation order, at any depth. With a slash the
  // first part must name a root: "A/B/C" looks for a root "A" and asks it for "B/C". If that child
  // is absent or inactive, the search goes on to the next root of that name.
  auto slash = nameOrPath.find('/');
  for (const auto& o : objects_) {
    if (o->IsGone() || !o->activeInHierarchy()) continue;
    if (slash == std::string_view::npos) {
      if (o->name() == nameOrPath) return Ref<GameObject>(o);
    } else if (o->parent_.expired() && o->name() == nameOrPath.substr(0, slash)) {
      if (auto child = o->FindChild(nameOrPath.substr(slash + 1)); child && child->activeInHierarchy()) return child;
    }
  }
  return {};
}

Ref<GameObject> Runtime::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (!o->IsGone() && o->tag() == tag && o->activeInHierarchy()) return Ref<GameObject>(o);
  }
  return {};
}

std::vector<Ref<GameObject>> Runtime::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<Ref<GameObject>> out;
  for (const auto& o : objects_) {
    if (!o->IsGone() && o->tag() == tag && o->activeInHierarchy()) out.emplace_back(o);
  }
  return out;
}

std::vector<Ref<GameObject>> Runtime::AllObjects() const {
  std::vector<Ref<GameObject>> out;
  for (const auto& o : objects_) {
    if (!o->IsGone()) out.emplace_back(o);
  }
  return out;
}

std::vector<Ref<GameObject>> Runtime::RootObjects() const {
  std::vector<Ref<GameObject>> out;
  for (const auto& o : objects_) {
    if (!o->IsGone() && o->parent_.expired()) out.emplace_back(o);
  }
  return out;
}

// ---------------------------------------------------------------------------------------------------
// Lifecycle of components

void Runtime::OnAttach(GameObject& object, const std::shared_ptr<Component>& component) {
  if (!component->classInfo_) {
    // Added by type: the first name registered for it (a family's members are made by name).
    if (const ClassInfo* info = Registry::Global().FindByType(typeid(*component))) {
      if (component->className_.empty()) component->className_ = info->name;
      // A component that already carries another name keeps it and gets no classInfo_ here.
      if (component->className_ == info->name) component->classInfo_ = info;
    }
  }
  SceneChanged();
  auto b = std::dynamic_pointer_cast<Behaviour>(component);
  if (b) {
    behaviours_.push_back(b);
    // Raw pointers from here on: behaviours_ is the owner that keeps them valid until
    // CompactLists.
    waitingToStart_.push_back(b.get());
    if (b->framePhases_ & Behaviour::kFixedUpdatePhase) fixedUpdates_.push_back(b.get());
    if (b->framePhases_ & Behaviour::kUpdatePhase) updates_.push_back(b.get());
    if (b->framePhases_ & Behaviour::kLateUpdatePhase) lateUpdates_.push_back(b.get());
  }
  component->OnAttached();
  if (building()) return;  // the loader awakens the whole tree once it is built
  // On an inactive object Awake waits until OnActiveChanged shows it.
  if (b && object.activeInHierarchy()) {
    b->awake_ = true;
    b->Awake();
    EnableBehaviour(*b);
  }
}

// enabledCalled_ pairs the callbacks: after OnEnable, further calls do nothing until
// DisableBehaviour has run. Both methods change the flag before the callback, so a nested call
// finds the work already done.
void Runtime::EnableBehaviour(Behaviour& b) {
  if (!b.awake_ || b.enabledCalled_ || !Live(b)) return;
  b.enabledCalled_ = true;
  b.OnEnable();
}

void Runtime::DisableBehaviour(Behaviour& b) {
  if (!b.enabledCalled_) return;
  b.enabledCalled_ = false;
  b.OnDisable();
}

// Each behaviour gets Awake and then OnEnable before the next one is awakened. Objects hidden at
// this moment are passed over and awakened once they are shown.
void Runtime::AwakeTree(const std::vector<std::shared_ptr<GameObject>>& tree) {
  for (const auto& object : tree) {
    if (object->IsGone() || !object->activeInHierarchy()) continue;
    // Copy: an Awake may add components to its own object.
    auto components = object->components_;
    for (const auto& c : components) {
      auto b = std::dynamic_pointer_cast<Behaviour>(c);
      if (!b || b->awake_ || b->IsGone()) continue;
      b->awake_ = true;
      b->Awake();
      EnableBehaviour(*b);
    }
  }
}

void Runtime::OnActiveChanged(GameObject& object, bool wasActive) {
  bool active = object.activeInHierarchy();
  // A switch made below a hidden parent changes nothing in effect and stops here.
  if (active == wasActive) return;
  std::vector<std::shared_ptr<GameObject>> tree;
  object.CollectTree(tree, true);
  for (const auto& o : tree) {
    // A descendant hidden on its own does not change.
    if (o.get() != &object && !o->activeSelf_) continue;
    if (active && !o->activeInHierarchy()) continue;
    for (const auto& c : std::vector(o->components_)) c->OnActiveChanged(active);
  }
  if (active) {
    // AwakeTree handles behaviours shown for the first time; the loop after it enables those
    // awakened earlier. One that already got OnEnable is passed over through enabledCalled_.
    AwakeTree(tree);
    for (const auto& o : tree) {
      if (!o->activeInHierarchy()) continue;
      for (const auto& c : std::vector(o->components_)) {
        if (auto b = std::dynamic_pointer_cast<Behaviour>(c)) EnableBehaviour(*b);
      }
    }
  } else {
    for (const auto& o : tree) {
      for (const auto& c : std::vector(o->components_)) {
        if (auto b = std::dynamic_pointer_cast<Behaviour>(c)) DisableBehaviour(*b);
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------------
// Removal

void Runtime::RemoveComponent(const std::shared_ptr<Component>& component) {
  if (component->IsGone()) return;
  auto owner = component->owner_.lock();
  if (auto b = std::dynamic_pointer_cast<Behaviour>(component)) {
    // The callbacks run before gone_ is set, so in them the component still counts as alive. One
    // that was never awakened gets no OnDestroy.
    DisableBehaviour(*b);
    if (b->awake_) b->OnDestroy();
  }
  component->OnRemoved();
  component->gone_ = true;
  component->ownerWhileGone_ = owner;  // a gone component still answers gameObject() with a gone object
  zombies_.push_back(component);
  if (owner) std::erase(owner->components_, component);
  // The entries in behaviours_ and the phase lists stay until CompactLists, which this flag asks
  // for.
  compactObjects_ = true;
  SceneChanged();
}

void Runtime::RemoveObjectTree(const std::shared_ptr<GameObject>& object) {
  if (object->IsGone()) return;
  std::vector<std::shared_ptr<GameObject>> tree;
  object->CollectTree(tree, true);
  // Callbacks first, while the whole tree is still in place.
  for (const auto& o : tree) {
    for (const auto& c : std::vector(o->components_)) {
      if (auto b = std::dynamic_pointer_cast<Behaviour>(c); b && !b->IsGone()) {
        DisableBehaviour(*b);
        if (b->awake_) b->OnDestroy();
      }
    }
  }
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    const auto& o = *it;
    for (const auto& c : o->components_) {
      if (c->IsGone()) continue;
      c->OnRemoved();
      c->gone_ = true;
      c->ownerWhileGone_ = o;
      zombies_.push_back(c);
    }
    o->components_.clear();
    // The children are held by strong Refs; clearing them lets each be freed once no other handle
    // holds it.
    o->children_.clear();
    o->gone_ = true;
  }
  if (auto parent = object->parent_.lock()) {
    std::erase_if(parent->children_, [&](const Ref<GameObject>& r) { return r.get() == object.get(); });
  }
  compactObjects_ = true;
  SceneChanged();
}

void Runtime::FlushDestroyed() {
  // Callbacks of removed objects may destroy more; loop until quiet, or give up (logged) on a chain
  // that never ends: what is left waits for the next flush, so the frame goes on.
  for (int pass = 0; !pendingObjects_.empty() || !pendingComponents_.empty(); ++pass) {
    if (pass == kFlushPasses) {
      LogError("destruction did not settle in " + std::to_string(kFlushPasses) +
               " passes: removed objects keep destroying others in their callbacks (does a destroy make an "
               "object that is destroyed in turn?); " +
               std::to_string(pendingObjects_.size()) + " objects and " + std::to_string(pendingComponents_.size()) +
               " components wait for the next flush");
      break;
    }
    // Taken into locals because callbacks add to the pending lists while these are walked; what
    // they add is handled in the next pass.
    auto objects = std::move(pendingObjects_);
    auto components = std::move(pendingComponents_);
    pendingObjects_.clear();
    pendingComponents_.clear();
    // Components before objects: one queued along with its object is already out of the tree when
    // the object goes.
    for (const auto& c : components) RemoveComponent(c);
    for (const auto& o : objects) RemoveObjectTree(o);
  }
  // Erasing during a walk would shift the entries being visited, so the flag stays set for a later
  // flush.
  if (compactObjects_ && walking_ == 0) CompactLists();
}

void Runtime::CompactLists() {
  auto gone = [](const auto& p) { return p->IsGone(); };
  std::erase_if(objects_, gone);
  // The lists of pointers first: behaviours_ holds what they point to.
  std::erase_if(waitingToStart_, gone);
  std::erase_if(fixedUpdates_, gone);
  std::erase_if(updates_, gone);
  std::erase_if(lateUpdates_, gone);
  std::erase_if(behaviours_, gone);
  compactObjects_ = false;
}

void Runtime::ReleaseZombieRefs() {
  // Gone components keep their fields for whoever holds them, but their own references are let go
  // once their scene is over, so two gone behaviours that hold each other are freed.
  auto zombies = std::move(zombies_);
  zombies_.clear();
  for (const auto& weak : zombies) {
    auto c = weak.lock();
    // zombies_ holds weak pointers; a component freed in the meantime has already dropped its
    // Refs.
    if (!c) continue;
    for (RefBase* r : c->memberRefs_) r->Release();
  }
}

void Runtime::UnloadScene() {
  auto sceneRoots = [this] {
    std::vector<std::shared_ptr<GameObject>> roots;
    for (const auto& o : objects_) {
      if (!o->IsGone() && o->parent_.expired() && !o->kept_) roots.push_back(o);
    }
    return roots;
  };
  // Removal callbacks may make new objects; those go too, for a few rounds.
  for (int pass = 0; pass < kUnloadPasses; ++pass) {
    auto roots = sceneRoots();
    if (roots.empty()) break;
    for (const auto& r : roots) RemoveObjectTree(r);
    FlushDestroyed();
  }
  // The loop breaks before its own flush when no root is left, so removals queued inside kept
  // trees are carried out here.
  FlushDestroyed();
  if (auto left = sceneRoots(); !left.empty()) {
    LogError("scene unload: removed objects kept making new ones for " + std::to_string(kUnloadPasses) +
             " rounds; " + std::to_string(left.size()) + " objects (the first '" + left.front()->Path() +
             "') stay into the next scene");
  }
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneUnloaded();
  // Last, so removal callbacks and SceneUnloaded still find the Refs of newly gone components
  // intact.
  ReleaseZombieRefs();
}

void Runtime::DestroyEverything() {
  // Kept objects go too. objects_ shrinks only when the flush compacts the lists, and that is what
  // ends the loop early.
  for (int pass = 0; pass < kUnloadPasses && !objects_.empty(); ++pass) {
    std::vector<std::shared_ptr<GameObject>> roots;
    for (const auto& o : objects_) {
      if (!o->IsGone() && o->parent_.expired()) roots.push_back(o);
    }
    for (const auto& r : roots) RemoveObjectTree(r);
    FlushDestroyed();
  }
  if (!objects_.empty()) {
    LogError("runtime shutdown: removed objects kept making new ones for " + std::to_string(kUnloadPasses) +
             " rounds; " + std::to_string(objects_.size()) + " objects are let go without their removal callbacks");
  }
  pendingObjects_.clear();
  pendingComponents_.clear();
  objects_.clear();
  // The raw pointer lists are emptied before behaviours_, which owns what they point to.
  waitingToStart_.clear();
  fixedUpdates_.clear();
  updates_.clear();
  lateUpdates_.clear();
  behaviours_.clear();
  ReleaseZombieRefs();
  SceneChanged();
}

// ---------------------------------------------------------------------------------------------------
// Scenes

void Runtime::LoadScene(std::string_view name) { pendingLoad_ = std::string(name); }

// Resolves the index at once, but the load itself waits for the start of the next Step; a later
// request made before then replaces it.
void Runtime::LoadScene(int buildIndex) {
  auto name = resources_->SceneAtBuildIndex(buildIndex);
  if (!name) {
    LogError("scene load: no scene has build index " + std::to_string(buildIndex));
    return;
  }
  LoadScene(*name);
}

bool Runtime::LoadSceneNow(std::string_view name) {
  // Read before anything is unloaded: a scene that cannot be built leaves the current one in place.
  std::string why;
  auto data = loader_->ReadScene(name, why);
  if (!data) {
    LogError("scene load: scene '" + std::string(name) + "' " + why + "; staying in '" + sceneName_ + "'");
    return false;
  }
  UnloadScene();
  sceneName_ = std::string(name);
  sceneBuildIndex_ = resources_->BuildIndexOf(name);
  loader_->BuildScene(name, *data);
  FlushDestroyed();
  return true;
}

void Runtime::ApplyPendingLoad() {
  if (!pendingLoad_) return;
  std::string name = std::move(*pendingLoad_);
  // Cleared before the load, so a LoadScene called while the new scene awakens is kept for the
  // next frame instead of being wiped.
  pendingLoad_.reset();
  LoadSceneNow(name);
}

// ---------------------------------------------------------------------------------------------------
// Frames

template <class Fn>
void Runtime::RunPhase(std::vector<Behaviour*>& list, Fn&& fn) {
  // Behaviours added during the walk are not started yet and so are skipped; the lists are compacted
  // only when no walk is under way, so indices stay valid.
  ++walking_;
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour& b = *list[i];
    // Checked right before each call, so a behaviour switched off earlier in the same walk is
    // skipped.
    if (b.started_ && Live(b)) fn(b);
  }
  --walking_;
}

void Runtime::RunStarts() {
  // Whether a behaviour can start changes only with the scene (awake, switched on, shown): when nothing
  // changed since the last walk began, that walk started everything it could and this one would too.
  if (sceneVersion_ == startsWalkedAt_) return FlushDestroyed();
  // Recorded before the walk, so a scene change made by a Start leads to another walk next time.
  startsWalkedAt_ = sceneVersion_;
  ++walking_;
  bool started = false;
  const size_t count = waitingToStart_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour& b = *waitingToStart_[i];
    if (b.started_ || !b.awake_ || !Live(b)) continue;
    b.started_ = true;
    started = true;
    b.Start();
  }
  --walking_;
  if (started) std::erase_if(waitingToStart_, [](const Behaviour* b) { return b->started_; });
  FlushDestroyed();
}

// Spends scaled time in whole fixed steps and carries the remainder over. With 0.02 steps at 1/60
// frames the first frame holds 0.0167 and runs none; the second reaches 0.0333, runs one and
// leaves 0.0133. By the sixth frame five steps have run and nothing is left, the last of them
// relying on the slack if rounding lands just below 0.02.
void Runtime::RunPhysics() {
  clock_.physicsAccumulator += clock_.deltaTime;
  // A little slack so that 0.02 steps at 1/60 frames do not drift by rounding.
  while (clock_.physicsAccumulator + 1e-9 >= clock_.fixedDelta) {
    clock_.physicsAccumulator -= clock_.fixedDelta;
    clock_.inPhysics = true;
    RunPhase(fixedUpdates_, [](Behaviour& b) { b.FixedUpdate(); });
    FlushDestroyed();
    // By index: a contact handler may make a system (its sound player) on first use.
    for (size_t i = 0; i < systems_.size(); ++i) {
      systems_[i]->PhysicsStep(clock_.fixedDelta);
      FlushDestroyed();
    }
    clock_.inPhysics = false;
  }
}

void Runtime::Step() {
  clock_.frame += 1;
  clock_.unscaledDeltaTime = clock_.frameDelta;
  // Only deltaTime and time follow timeScale; at 0 they stand still while unscaledTime and the
  // frame count go on.
  clock_.deltaTime = clock_.frameDelta * clock_.timeScale;
  clock_.unscaledTime += clock_.unscaledDeltaTime;
  clock_.time += clock_.deltaTime;

  // A scene asked for during the last Step awakens here, then gets its Start calls and first
  // Update in this same frame.
  ApplyPendingLoad();
  // The one round of Start calls in a frame: a behaviour added in a later phase gets Start, and
  // with it its first Update, in the next frame.
  RunStarts();
  RunPhysics();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Input();
  RunPhase(updates_, [](Behaviour& b) { b.Update(); });
  FlushDestroyed();
  scheduler_.RunDue(clock_.time, clock_.frame);
  FlushDestroyed();
  RunPhase(lateUpdates_, [](Behaviour& b) { b.LateUpdate(); });
  FlushDestroyed();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
  // Quit waits for the end of the frame, after rendering, so the frame that finds it pending is
  // completed.
  if (quitPending_ && !quitRequested_) SendApplicationQuit();
}

void Runtime::StepFrames(int64_t frames) {
  for (int64_t i = 0; i < frames; ++i) Step();
}

void Runtime::StepSeconds(double seconds) {
  // Rounds up to whole frames, with a small slack so rounding does not add one. At 60 frames a
  // second 0.05 s gives 3 frames, and 0.06 s, being 3.6, gives 4.
  const double frames = std::ceil(seconds / clock_.frameDelta - 1e-9);
  // A count past what int64 holds cannot be converted (and could never be run).
  if (!(frames > -1 && frames < 9e18)) {
    // The condition is written negated so that NaN lands here too. Its bound is -1 because ceil
    // turns a smaller negative fraction into zero, which runs no frames.
    LogError("step: " + std::to_string(seconds) + " seconds is out of range; no frames run");
    return;
  }
  StepFrames(static_cast<int64_t>(frames));
}

// ---------------------------------------------------------------------------------------------------
// App events

void Runtime::SendApplicationPause(bool paused) {
  ++walking_;
  const size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour& b = *behaviours_[i];
    // Unlike Live, this does not ask for enabled_: a switched-off behaviour on an active object
    // still hears app events.
    if (b.IsGone() || !b.awake_ || !b.attached_ || !b.attached_->activeInHierarchy()) continue;
    b.OnApplicationPause(paused);
  }
  --walking_;
  FlushDestroyed();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->ApplicationPaused(paused);
}

void Runtime::SendApplicationQuit() {
  if (quitRequested_) return;  // the app quits once
  ++walking_;
  const size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour& b = *behaviours_[i];
    if (b.IsGone() || !b.awake_ || !b.attached_ || !b.attached_->activeInHierarchy()) continue;
    b.OnApplicationQuit();
  }
  --walking_;
  FlushDestroyed();
  // Systems hear the quit after the behaviours, once the objects destroyed in their callbacks have
  // been flushed.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->ApplicationQuit();
  quitRequested_ = true;
}

// ---------------------------------------------------------------------------------------------------
// Shorthands

Ref<GameObject> Instantiate(std::string_view templatePath, std::optional<Vec3> position,
                            const Ref<GameObject>& parent) {
  // These shorthands act on Current(), so a runtime must be running; with two, the newer one is
  // used.
  return Runtime::Current().Instantiate(templatePath, position, parent);
}
void Destroy(const Ref<GameObject>& object, float delay) { Runtime::Current().Destroy(object, delay); }
void Destroy(const Ref<Component>& component, float delay) { Runtime::Current().Destroy(component, delay); }
void DontDestroyOnLoad(const Ref<GameObject>& object) { Runtime::Current().DontDestroyOnLoad(object); }

}  // namespace engine
