#pragma once
// UiCall: a handler a widget calls by name, bound in scene data:
//   {"target": "Canvas/Settings", "component": "SoundSetting", "method": "BGM"}
// The target object and its behaviour are found once the whole scene or template is built (the
// target may also be a live object of an earlier scene, such as a kept sound service). A binding whose
// target, behaviour or method is missing is logged then, with the file and the widget's path, and is
// skipped when the widget fires; it is not reported a second time.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/class_table.h"
#include "engine/core/ref.h"
#include "engine/scene/field_codec.h"

namespace engine {

struct UiCall {
  std::string target;     // object path
  std::string component;  // registered class name
  std::string method;     // registered method name
  WeakRef<Behaviour> bound;  // weak: a widget must not keep its handler's object alive
  // Not bound: reported while loading, or left over from a list that failed to read.
  bool broken = true;
  const MethodInfo* resolved = nullptr;  // `method` in the handler's class, looked up once at load

  // Calls the method; a target destroyed since the load gives one warning naming `widget`.
  void Invoke(std::string_view widget) const;
};

// Calls each binding in order. The list is copied first: a handler may change or destroy the widget.
void InvokeAll(std::vector<UiCall> calls, std::string_view widget);

template <>
struct FieldCodec<UiCall> {
  static const char* TypeName() { return "handler"; }
  static bool Read(UiCall& out, const Json& v, LoadContext& ctx, std::string& err);
  static Json Write(const UiCall& v);
};

}  // namespace engine
