/*
 * Binds the renderer's fields to the keys scene data uses for them; renaming a key here leaves
 * data written with the old one unmatched.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/scene/registry.h"

namespace engine {

PWH_REGISTER(SpriteRenderer) {
  c.Field("sprite", &SpriteRenderer::sprite);
  c.Field("color", &SpriteRenderer::color);
  c.Field("flipX", &SpriteRenderer::flipX);
  c.Field("flipY", &SpriteRenderer::flipY);
  c.Field("sortingOrder", &SpriteRenderer::sortingOrder);
  c.Field("drawMode", &SpriteRenderer::drawMode);
  c.Field("size", &SpriteRenderer::size);
}

}  // namespace engine
