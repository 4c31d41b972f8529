#pragma once
// Which font file the labels are drawn with. The game's texts are Korean, so the font must have Hangul.
//
// The settings choose: "fontFile" names a file to use as it is; otherwise the system's font matcher
// (fontconfig) is asked for the family in "fontFamily" (default NanumGothic, from Debian's fonts-nanum,
// which tools/setup.sh installs) with Korean coverage. Nothing is a fixed machine path.

#include <filesystem>
#include <string>

namespace engine {
class Settings;
}

namespace engine::desktop {

struct FontChoice {
  std::filesystem::path file;  // empty when nothing was found
  bool hasHangul = false;
  std::string problem;  // what to log when the choice is not a good one; empty when it is
};

FontChoice FindFont(const Settings& settings);

// The family's file as the font matcher picks it, with Korean coverage asked for.
FontChoice MatchFontFamily(const std::string& family);

}  // namespace engine::desktop
