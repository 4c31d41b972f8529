#pragma once
// Behaviour: the base of every game class.
//
// Callbacks, in the order the engine makes them for one behaviour:
//   Awake      creation; once, when it first sits on an active object (synchronously inside
//              Instantiate / AddComponent / SetActive, or during a scene load after the whole scene
//              is built)
//   OnEnable   switched on (after Awake, and whenever it or its object is switched on again)
//   Start      once, in the start phase of the frame after its creation, before its first Update
//   FixedUpdate, Update, LateUpdate   per physics step / per frame, only while switched on
//   trigger and collision calls     also while switched off
//   OnDisable  switched off (also before OnDestroy)
//   OnDestroy  removed (destroyed, or its scene unloaded)
// OnApplicationPause / OnApplicationQuit reach every awake behaviour on an active object.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {

class Collider2D;
struct Collision2D;
struct MethodInfo;

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  // Switching on runs OnEnable at once (when the object is active and the behaviour awake).
  void SetEnabled(bool on);
  // Switched on, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Lifecycle callbacks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Contact callbacks (the physics layer makes these after its step).
  virtual void OnTriggerEnter2D(const Ref<Collider2D>& /*other*/) {}
  virtual void OnTriggerStay2D(const Ref<Collider2D>& /*other*/) {}
  virtual void OnTriggerExit2D(const Ref<Collider2D>& /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

  // Delayed calls by registered method name, on scaled time. Each request adds one pending call.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float period);
  void CancelInvoke();                        // every pending call of this behaviour
  void CancelInvoke(std::string_view method);  // the pending calls of one method

  // Routines. StartCoroutine runs the routine up to its first wait before it returns.
  void StartCoroutine(Routine routine);
  bool StartCoroutine(std::string_view method);  // a registered routine method; false if unknown
  void StopAllCoroutines();

  // Calls a registered method by name now (buttons, delayed calls). False, with a log line, if the
  // class has no such method. A name is looked up in this behaviour's own class row (its family
  // name's, for a family), never in the whole table.
  bool CallMethod(std::string_view method);
  // The same for a method already looked up (a button resolves its handler once, at load). False, with
  // a log line, if the method is not one of this behaviour's class.
  bool CallMethod(const MethodInfo& method);
  // The method of this behaviour's class with that name; null if it has none.
  const MethodInfo* FindMethod(std::string_view method) const;

  bool awake() const { return awake_; }
  bool started() const { return started_; }

  // The per-frame callbacks a class overrides: the frame walks a list per callback that holds only
  // the behaviours whose class overrides it. Found at compile time when the behaviour is made
  // (Component::Create); a class whose override cannot be seen (a private one, an overload set) counts
  // as overriding, which only costs a call that does nothing.
  enum FramePhase : uint8_t { kFixedUpdatePhase = 1, kUpdatePhase = 2, kLateUpdatePhase = 4, kAllFramePhases = 7 };
  template <class T>
  static constexpr uint8_t FramePhasesOf() {
    using Plain = void (Behaviour::*)();
    uint8_t phases = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Plain>; }) phases |= kFixedUpdatePhase;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Plain>; }) phases |= kUpdatePhase;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Plain>; }) phases |= kLateUpdatePhase;
    return phases;
  }
  uint8_t framePhases() const { return framePhases_; }

 private:
  friend class Component;
  friend class Runtime;
  friend class Scheduler;
  friend class GameObject;
  friend struct Seconds;
  friend class SceneLoader;

  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable has run and OnDisable not since
  uint8_t framePhases_ = kAllFramePhases;
  uint64_t routineEpoch_ = 0;
  uint64_t cancelAllBefore_ = 0;
  // Per method: calls requested before this sequence number are cancelled. A handful at most.
  std::vector<std::pair<const MethodInfo*, uint64_t>> cancelBefore_;

  bool IsCancelled(const MethodInfo& method, uint64_t requestSeq) const;
  void Run(const MethodInfo& method);
};

}  // namespace engine
