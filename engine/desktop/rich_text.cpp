/*
 * Splits marked-up text into runs of one look each. ParseRichText keeps a stack of looks: an
 * opening tag pushes a changed copy of the top, its closing tag pops it, and text between tags
 * takes the top look. Markup that isn't understood stays in the output as plain text, so no
 * characters are lost.
 */
#include "engine/desktop/rich_text.h"

#include <array>
#include <charconv>
#include <utility>

namespace engine::desktop {
namespace {

constexpr std::array<std::pair<std::string_view, Color>, 12> kColorNames{{
    {"white", {1, 1, 1, 1}},       {"black", {0, 0, 0, 1}},     {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},    {"lime", {0, 1, 0, 1}},      {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}}, {"orange", {1, 0.65f, 0, 1}}, {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},     {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
}};

bool ReadColor(std::string_view value, Color& out) {
  if (!value.empty() && value.front() == '#') return ParseHexColor(std::string(value), out);
  // Names must match exactly, lower case included; "Red" is no colour, and its tag is shown as
  // text.
  for (const auto& [name, color] : kColorNames) {
    if (name == value) {
      out = color;
      return true;
    }
  }
  return false;
}

bool ReadSize(std::string_view value, int& out) {
  int size = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
  // The whole value must be a number from 1 to 1000, so "30px" is refused although it starts with
  // digits.
  if (error != std::errc() || end != value.data() + value.size() || size <= 0 || size > 1000) return false;
  out = size;
  return true;
}

struct Look {
  Color color;
  int size;
  bool bold = false;
  bool italic = false;
  std::string_view tag;  // the tag that opened this look
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color color, int size, bool richText) {
  // The bottom look holds the caller's colour and size and is never popped, so looks.back() is
  // valid throughout.
  std::vector<Look> looks{{color, size, false, false, {}}};
  std::vector<TextRun> runs;
  auto add = [&](std::string_view piece) {
    if (piece.empty()) return;
    const Look& look = looks.back();
    // Neighbouring pieces with the same look join: "1 < 2" is added as "1 " and "< 2" but comes
    // out as one run.
    if (!runs.empty() && runs.back().color == look.color && runs.back().size == look.size &&
        runs.back().bold == look.bold && runs.back().italic == look.italic) {
      runs.back().text += piece;
    } else {
      runs.push_back({std::string(piece), look.color, look.size, look.bold, look.italic});
    }
  };
  if (!richText) {
    add(text);
    return runs;
  }

  size_t at = 0;
  while (at < text.size()) {
    size_t open = text.find('<', at);
    if (open == std::string_view::npos) {
      add(text.substr(at));
      break;
    }
    add(text.substr(at, open - at));
    size_t close = text.find('>', open);
    if (close == std::string_view::npos) {
      add(text.substr(open));
      break;
    }
    std::string_view tag = text.substr(open + 1, close - open - 1);
    bool understood = false;
    if (!tag.empty() && tag.front() == '/') {
      std::string_view name = tag.substr(1);
      // Only the innermost open tag can be closed. In "<b>x</i></b>" the "</i>" doesn't match "b",
      // so it stays as text and the bold run reads "x</i>".
      if (looks.size() > 1 && looks.back().tag == name) {
        looks.pop_back();
        understood = true;
      }
    } else {
      // Starting from the current look makes nested tags add up: a size inside bold stays bold.
      Look next = looks.back();
      auto equals = tag.find('=');
      std::string_view name = tag.substr(0, equals);
      std::string_view value = equals == std::string_view::npos ? std::string_view() : tag.substr(equals + 1);
      if (name == "color" && ReadColor(value, next.color)) understood = true;
      if (name == "size" && ReadSize(value, next.size)) understood = true;
      if (name == "b" && equals == std::string_view::npos) understood = next.bold = true;
      if (name == "i" && equals == std::string_view::npos) understood = next.italic = true;
      if (understood) {
        // Just the name is kept, without the value, so "</color>" closes "<color=red>".
        next.tag = name;
        looks.push_back(next);
      }
    }
    if (!understood) add(text.substr(open, close - open + 1));
    at = close + 1;
  }
  return runs;
}

}  // namespace engine::desktop
