/*
 * Settles on one font file and reports trouble in the returned FontChoice. A file named in the
 * settings ends the search whether or not it exists; without one, the family goes through
 * fontconfig's parse, substitute and match steps, and the match is probed for one Hangul syllable.
 * A choice may carry both a file and a problem, so a problem alone does not mean there is no font.
 */
#include "engine/desktop/font_finder.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <system_error>

#include "engine/platform/settings.h"

namespace engine::desktop {
namespace {

constexpr char32_t kHangulProbe = U'\uD55C';  // 한

template <class T, void (*Free)(T*)>
struct FcFree {
  void operator()(T* p) const {
    if (p) Free(p);
  }
};
using ConfigHandle = std::unique_ptr<FcConfig, FcFree<FcConfig, FcConfigDestroy>>;
using PatternHandle = std::unique_ptr<FcPattern, FcFree<FcPattern, FcPatternDestroy>>;

}  // namespace

FontChoice MatchFontFamily(const std::string& family) {
  FontChoice choice;
  // A configuration of our own, freed when done, so nothing of the matcher stays behind.
  ConfigHandle config(FcInitLoadConfigAndFonts());
  std::string query = family + ":lang=ko";
  PatternHandle pattern(FcNameParse(reinterpret_cast<const FcChar8*>(query.c_str())));
  if (!config || !pattern) {
    choice.problem = "the font matcher could not be started";
    return choice;
  }
  // Both substitutions must come before the match: they add the configuration's aliases and fill
  // in the defaults that FcFontMatch expects.
  FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternHandle match(FcFontMatch(config.get(), pattern.get(), &result));
  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) {
    choice.problem = "no font matches '" + family + "'";
    return choice;
  }
  // The string belongs to the matched pattern, so it is copied into the path before the handle
  // frees it.
  choice.file = reinterpret_cast<const char*>(file);
  FcCharSet* chars = nullptr;
  // The matcher returns the nearest font it has, even for an unknown family, so asking for Korean
  // is no proof of coverage.
  choice.hasHangul = FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &chars) == FcResultMatch && chars &&
                     FcCharSetHasChar(chars, kHangulProbe);
  if (!choice.hasHangul) {
    choice.problem = "the font found for '" + family + "' (" + choice.file.string() +
                     ") has no Hangul, so Korean texts show as boxes; install fonts-nanum (tools/setup.sh)";
  }
  return choice;
}

FontChoice FindFont(const Settings& settings) {
  std::string file = settings.GetString("fontFile");
  if (!file.empty()) {
    FontChoice choice;
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) {
      choice.file = file;
      choice.hasHangul = true;  // the player chose it; whether it has Hangul shows on screen
    } else {
      choice.problem = "the font file '" + file + "' in the settings (fontFile) does not exist";
    }
    return choice;
  }
  return MatchFontFamily(settings.GetString("fontFamily", "NanumGothic"));
}

}  // namespace engine::desktop
