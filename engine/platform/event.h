#pragma once
// Event: a list of handlers that a service calls, with subscribe and unsubscribe by token.
// Handlers are called on the main thread only (the services hand events over through
// MainThreadQueue). A handler may unsubscribe itself or others while the event is being sent: one
// unsubscribed before its turn is not called.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using Subscription = uint64_t;  // 0 is never a valid token

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Subscription Subscribe(Handler handler) {
    auto entry = std::make_shared<Entry>(Entry{++lastId_, std::move(handler), true});
    entries_.push_back(entry);
    return entry->id;
  }
  // False when the token was not subscribed.
  bool Unsubscribe(Subscription id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->live = false;
        entries_.erase(it);
        return true;
      }
    }
    return false;
  }
  void Clear() {
    for (auto& e : entries_) e->live = false;
    entries_.clear();
  }
  size_t size() const { return entries_.size(); }

  void Emit(Args... args) const {
    // A copy, so handlers may change the list; handlers added during the emit hear the next one.
    const auto current = entries_;
    for (const auto& e : current) {
      if (e->live && e->handler) e->handler(args...);
    }
  }

 private:
  struct Entry {
    Subscription id;
    Handler handler;
    bool live;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  Subscription lastId_ = 0;
};

}  // namespace engine
