/*
 * Exposes the label's fields to scene data by name; alignment is read through the TextAnchor
 * codec.
 */
#include "engine/ui/text.h"

#include "engine/scene/registry.h"

namespace engine {

PWH_REGISTER(Text) {
  c.Field("text", &Text::text);
  c.Field("fontSize", &Text::fontSize);
  c.Field("color", &Text::color);
  c.Field("richText", &Text::richText);
  c.Field("alignment", &Text::alignment);
}

}  // namespace engine
