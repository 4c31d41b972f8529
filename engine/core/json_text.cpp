/*
 * Measures nesting with a flat scan before nlohmann::json sees the text, then turns the parser's
 * exceptions into an empty result and a message.
 */
#include "engine/core/json_text.h"

namespace engine {

int JsonNestingDepth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so the quote in \" does not end the string.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Only a new record is compared with the limit; at 256, the 257th open level returns 257 at
      // once.
      if (++depth > deepest && (deepest = depth) > limit) return deepest;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

template <class Json>
std::optional<Json> ParseJsonText(std::string_view text, std::string& error) {
  if (JsonNestingDepth(text) > kMaxJsonDepth) {
    error = "nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return std::nullopt;
  }
  try {
    return Json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

// The template body lives in this file, so other files can link only against the types listed
// here.
template std::optional<nlohmann::json> ParseJsonText(std::string_view, std::string&);
template std::optional<nlohmann::ordered_json> ParseJsonText(std::string_view, std::string&);

}  // namespace engine
