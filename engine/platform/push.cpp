#include "engine/platform/push.h"

#include "engine/core/runtime.h"
#include "engine/platform/main_thread_queue.h"

namespace engine {

Push::Push(Runtime& rt) : queue_(MainThreadQueue::Of(rt)) {}

Push& Push::Of(Runtime& rt) {
  if (auto* p = rt.GetSystem<Push>()) return *p;
  MainThreadQueue::Of(rt);
  return *rt.AddSystem(std::make_unique<Push>(rt));
}

Push& Push::Current() { return Of(Runtime::Current()); }

// The queue lives as long as this service (both belong to the runtime), so `this` is safe to capture.
void Push::DeliverToken(std::string token) {
  queue_.Post([this, token = std::move(token)] { tokenReceived.Emit(token); });
}

void Push::DeliverMessage(PushMessage message) {
  queue_.Post([this, message = std::move(message)] { messageReceived.Emit(message); });
}

}  // namespace engine
