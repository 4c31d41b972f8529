#pragma once
// EngineSystem: a part of the runtime that acts at fixed points of the frame (physics, input, render).
// Systems are owned by the runtime and called in the order they were added.

namespace engine {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // One physics step of `dt` seconds, after the FixedUpdate callbacks. Contact callbacks are made
  // from here, after the world step.
  virtual void PhysicsStep(double /*dt*/) {}
  // The input phase of a frame, before Update.
  virtual void Input() {}
  // The end of a frame, after deferred destruction.
  virtual void Render() {}
  // The previous scene's objects have been removed; the next scene is not built yet.
  virtual void SceneUnloaded() {}
  // The app goes to the background (true) or comes back (false); after the behaviours heard of it.
  virtual void ApplicationPaused(bool /*paused*/) {}
  // The app quits; after the behaviours' OnApplicationQuit.
  virtual void ApplicationQuit() {}
};

}  // namespace engine
