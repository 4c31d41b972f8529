#pragma once
// The labels' rich-text tags, read into runs of one look each:
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=red> ... </color>   <size=40> ... </size>
//   <b> ... </b>   <i> ... </i>
// Tags nest. A tag that is not one of these, or is malformed, or closes nothing open, stays in the text
// as plain characters, as it would on the phone; so does every tag when rich text is off.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.h"

namespace engine::desktop {

struct TextRun {
  std::string text;  // UTF-8, may hold line breaks
  Color color;
  int size = 32;  // logical pixels
  bool bold = false;
  bool italic = false;
  bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> ParseRichText(std::string_view text, Color color, int size, bool richText);

}  // namespace engine::desktop
