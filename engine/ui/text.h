#pragma once
// Text: a label. The text is UTF-8 (Hangul included) and is kept exactly as set: rich-text tags such
// as <color=#F43F3F><size=40>...</size></color> stay in it and are interpreted by the renderer.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/render/color.h"

namespace engine {

class Text : public Behaviour {
 public:
  std::string text;
  int fontSize = 32;  // pixels
  Color color;
  bool richText = true;  // false: a renderer shows tags as plain characters

  bool visible() const { return isActiveAndEnabled(); }
};

}  // namespace engine
