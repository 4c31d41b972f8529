// The labels' rich-text tags read into runs; what is not a tag the game uses stays as plain text.

#include <gtest/gtest.h>

#include "engine/desktop/rich_text.h"

using engine::Color;
using engine::desktop::ParseRichText;
using engine::desktop::TextRun;

// Each row is parsed from a white, 32-pixel default, so an expected run shows what its tags
// changed. A run lists text, colour and size, then the bold and italic flags, which stay false
// when left out. Empty text gives no run at all, and a closing tag with nothing open is kept as
// text.
TEST(RichText, TagsBecomeRunsAndEverythingElseStaysText) {
  const Color white{1, 1, 1, 1};
  const Color red{0xF4 / 255.0f, 0x3F / 255.0f, 0x3F / 255.0f, 1};
  struct Case {
    const char* text;
    bool rich;
    std::vector<TextRun> runs;
  } cases[] = {
      {"시간 <color=#F43F3F><size=40>2:07</size></color>", true,
       {{"시간 ", white, 32}, {"2:07", red, 40}}},
      {"a<b>b</b><i>c</i>", true, {{"a", white, 32}, {"b", white, 32, true}, {"c", white, 32, false, true}}},
      {"<color=red>x</color>y", true, {{"x", {1, 0, 0, 1}, 32}, {"y", white, 32}}},
      {"x</b> <size=huge>y <nope>", true, {{"x</b> <size=huge>y <nope>", white, 32}}},
      {"<b>x</i></b>", true, {{"x</i>", white, 32, true}}},
      {"<b>open", true, {{"open", white, 32, true}}},
      {"a < b", true, {{"a < b", white, 32}}},
      {"<b>x</b>", false, {{"<b>x</b>", white, 32}}},
      {"", true, {}},
  };
  // The trace names the failing row by its text.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseRichText(c.text, white, 32, c.rich), c.runs);
  }
}
