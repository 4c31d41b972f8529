/*
 * Ends and times routines: logs an exception that escapes one, destroys a frame its handle still
 * owns, and books the wake-up of a waiting one with the scheduler.
 */
#include "engine/core/routine.h"

#include <exception>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    LogError(std::string("a routine ended with an exception: ") + e.what());
  } catch (...) {
    LogError("a routine ended with an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  // A routine that was made but never started.
  if (handle_) handle_.destroy();
}

void Seconds::await_suspend(Routine::Handle h) const {
  auto& rt = Runtime::Current();
  double due = rt.clock().time + (seconds > 0 ? seconds : 0);
  // The earliest frame is the next one, so Seconds(0), whose time is already due, still waits a
  // frame.
  rt.scheduler().AddResume(h, due, rt.clock().frame + 1);
}

}  // namespace engine
