#pragma once
// Push messaging: a local stand-in for the device's push service. It raises the registration-token
// and message-received events; tests and the runner's {"push": ...} step deliver a token or a message
// (from any thread), and the handlers hear it on the main thread in the next input phase, through
// MainThreadQueue, in order of delivery. No token arrives unless one is delivered.

#include <map>
#include <string>

#include "engine/core/system.h"
#include "engine/platform/event.h"

namespace engine {

class Runtime;
class MainThreadQueue;

struct PushMessage {
  std::string from;  // the sender
  std::map<std::string, std::string> data;
  std::string title;
  std::string body;
};

class Push : public EngineSystem {
 public:
  explicit Push(Runtime& rt);
  static Push& Of(Runtime& rt);
  static Push& Current();

  Event<std::string> tokenReceived;
  Event<PushMessage> messageReceived;

  // The stand-in's side: safe from any thread.
  void DeliverToken(std::string token);
  void DeliverMessage(PushMessage message);

 private:
  MainThreadQueue& queue_;  // kept, so other threads never look systems up
};

}  // namespace engine
