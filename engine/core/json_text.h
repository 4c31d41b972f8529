#pragma once
// Reading JSON text. Every file the game reads (saves, preferences, settings, scenes, templates,
// catalogues, scripts) goes through here or, for the save reader's own event parser, checks the same
// depth, so a file nested absurdly deep (a list 100,000 levels down) is refused with a reason before
// the recursive copies and dumps that follow a parse can overflow the stack.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Deeper than any file of ours by far, shallow enough for any stack.
inline constexpr int kMaxJsonDepth = 256;

// The deepest nesting of lists and objects in `text`, counted outside strings; it stops counting once
// past `limit`. For text that is not JSON the figure means nothing, and the parse then fails anyway.
int JsonNestingDepth(std::string_view text, int limit = kMaxJsonDepth);

// Parses `text` whole. Null, with why in `error` ("nests deeper than 256 levels", the parser's message
// with the byte it stopped at), when it is not JSON or nests too deep.
template <class Json>
std::optional<Json> ParseJsonText(std::string_view text, std::string& error);

extern template std::optional<nlohmann::json> ParseJsonText(std::string_view, std::string&);
extern template std::optional<nlohmann::ordered_json> ParseJsonText(std::string_view, std::string&);

}  // namespace engine
