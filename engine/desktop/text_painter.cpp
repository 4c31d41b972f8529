/*
 * Turns a label into one texture and copies it each frame until the text, look, width or scale
 * changes. Draw builds a cache key and, on a miss, calls Layout, which splits the rich-text runs
 * into words, wraps them into lines and renders them with fonts that Font opens and caches. Once
 * hasFont_ is false, Draw only outlines boxes. EndFrame has to follow each frame's draws, since
 * its counter decides which textures have gone unused.
 */
#include "engine/desktop/text_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/desktop/rich_text.h"

namespace engine::desktop {
namespace {

constexpr uint64_t kKeepFrames = 120;  // a label not drawn for two seconds lets go of its texture
constexpr size_t kMaxFonts = 48;

// Clamped first, since a channel outside 0 to 1 would otherwise wrap in eight bits; 0.5 gives
// 127.5, which rounds to 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// One word of a run with its trailing spaces, the unit lines wrap at.
struct Piece {
  std::string text;  // without the trailing spaces
  TTF_Font* font = nullptr;
  SDL_Color color{};
  int width = 0;     // the word alone
  int advance = 0;   // the word and its trailing spaces
  bool breakAfter = false;
};

struct Line {
  size_t first = 0, end = 0;  // pieces
  int width = 0;
  int ascent = 0;
  int height = 0;
};

int Measure(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (!text.empty()) TTF_SizeUTF8(font, text.c_str(), &w, &h);
  return w;
}

int HorizontalSlot(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int VerticalSlot(TextAnchor a) { return static_cast<int>(a) / 3; }    // 0 upper, 1 middle, 2 lower

}  // namespace

TextPainter::TextPainter(SDL_Renderer* renderer, FontChoice font) : renderer_(renderer), file_(font.file) {
  if (!ttf_.held()) {
    LogError(std::string("text: SDL_ttf could not start (") + TTF_GetError() + "); labels are drawn as boxes");
    return;
  }
  if (file_.empty()) {
    LogError("text: no font (" + font.problem + "); labels are drawn as boxes");
    return;
  }
  if (!font.problem.empty()) LogWarning("text: " + font.problem);
  hasFont_ = true;
}

TTF_Font* TextPainter::Font(int pixelSize, bool bold, bool italic) {
  if (!hasFont_) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 2000);
  auto key = std::make_tuple(pixelSize, bold, italic);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  // Each window scale opens its own sizes; a player resizing at length should not pile them up. The
  // labels already drawn keep their textures.
  if (fonts_.size() >= kMaxFonts) fonts_.clear();
  FontHandle font(TTF_OpenFont(file_.c_str(), pixelSize));
  if (!font) {
    LogError("text: the font " + file_.string() + " cannot be read (" + TTF_GetError() +
             "); labels are drawn as boxes");
    // One failed open turns text off for good, so the error is logged once and not again for each
    // label.
    hasFont_ = false;
    fonts_.clear();
    return nullptr;
  }
  TTF_SetFontStyle(font.get(), (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
  TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
  return fonts_.emplace(key, std::move(font)).first->second.get();
}

TextPainter::Laid TextPainter::Layout(const Text& text, float maxWidth, float scale) {
  Laid laid;
  std::vector<Piece> pieces;
  for (const TextRun& run : ParseRichText(text.text, text.color, text.fontSize, text.richText)) {
    TTF_Font* font = Font(static_cast<int>(std::lround(static_cast<float>(run.size) * scale)), run.bold, run.italic);
    if (!font) return laid;
    SDL_Color color{Byte(run.color.r), Byte(run.color.g), Byte(run.color.b), Byte(run.color.a)};
    std::string word, spaces;
    auto flush = [&](bool breakAfter) {
      // A line break with nothing before it still makes an empty piece, which is what gives a
      // blank line its height.
      if (word.empty() && spaces.empty() && !breakAfter) return;
      Piece p{word, font, color, Measure(font, word), 0, breakAfter};
      p.advance = spaces.empty() ? p.width : Measure(font, word + spaces);
      pieces.push_back(std::move(p));
      word.clear();
      spaces.clear();
    };
    // Going byte by byte is enough, since no byte of a multi-byte UTF-8 character equals a space
    // or a line break. "go  now" becomes "go" with two trailing spaces, then "now".
    for (char ch : run.text) {
      if (ch == '\n') {
        flush(true);
      } else if (ch == ' ') {
        spaces += ch;
      } else {
        if (!spaces.empty()) flush(false);
        word += ch;
      }
    }
    flush(false);
  }
  if (pieces.empty()) return laid;

  std::vector<Line> lines;
  Line line;
  int x = 0;
  auto close = [&](size_t end) {
    line.end = end;
    line.width = 0;
    int pen = 0;
    for (size_t i = line.first; i < line.end; ++i) {
      // Trailing spaces do not count, or right-aligned lines would sit too far left: pieces of
      // width 30 and 20, each with an advance 5 larger, make 55, not 60.
      line.width = std::max(line.width, pen + pieces[i].width);
      pen += pieces[i].advance;
      line.ascent = std::max(line.ascent, TTF_FontAscent(pieces[i].font));
      line.height = std::max(line.height, TTF_FontLineSkip(pieces[i].font));
    }
    if (line.first == line.end) line.height = TTF_FontLineSkip(pieces[std::min(end, pieces.size() - 1)].font);
    lines.push_back(line);
    line = Line{};
    line.first = end;
    x = 0;
  };
  for (size_t i = 0; i < pieces.size(); ++i) {
    // Only the word has to fit, not its spaces: with maxWidth 100 and x at 60, a word of 40 stays
    // and one of 41 wraps. A word wider than the limit is not split and runs over.
    if (x > 0 && static_cast<float>(x + pieces[i].width) > maxWidth) close(i);
    x += pieces[i].advance;
    if (pieces[i].breakAfter) close(i + 1);
  }
  // Nothing is left when the text ended in a line break, so that break adds no blank line.
  if (line.first < pieces.size()) close(pieces.size());

  for (const Line& l : lines) {
    laid.width = std::max(laid.width, l.width);
    laid.height += l.height;
  }
  // Text of spaces alone has no width and gets no texture; Draw then skips it.
  if (laid.width <= 0 || laid.height <= 0) return laid;
  SurfaceHandle canvas(SDL_CreateRGBSurfaceWithFormat(0, laid.width, laid.height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!canvas) return laid;
  SDL_FillRect(canvas.get(), nullptr, 0);
  int top = 0;
  for (const Line& l : lines) {
    int slot = HorizontalSlot(text.alignment);
    // Lines are aligned within the widest one here; Draw places the whole block in the label's
    // box.
    int pen = slot == 0 ? 0 : slot == 1 ? (laid.width - l.width) / 2 : laid.width - l.width;
    for (size_t i = l.first; i < l.end; ++i) {
      const Piece& p = pieces[i];
      if (!p.text.empty()) {
        SurfaceHandle glyphs(TTF_RenderUTF8_Blended(p.font, p.text.c_str(), p.color));
        if (glyphs) {
          // Copied as they are: the pieces do not overlap, and blending onto the clear canvas would
          // darken the glyphs' soft edges.
          SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_NONE);
          // Puts mixed sizes on one baseline: in a line with ascent 30, a piece whose font has
          // ascent 12 starts 18 pixels lower.
          SDL_Rect at{pen, top + l.ascent - TTF_FontAscent(p.font), glyphs->w, glyphs->h};
          SDL_BlitSurface(glyphs.get(), nullptr, canvas.get(), &at);
        }
      }
      pen += p.advance;
    }
    top += l.height;
  }
  laid.texture.reset(SDL_CreateTextureFromSurface(renderer_, canvas.get()));
  if (laid.texture) SDL_SetTextureBlendMode(laid.texture.get(), SDL_BLENDMODE_BLEND);
  return laid;
}

void TextPainter::Draw(const Text& text, const SDL_FRect& box, float scale) {
  if (text.text.empty()) return;
  if (!hasFont_) {
    // The stand-in: a box of the label's colour where its first line would stand.
    float h = std::min(box.h, static_cast<float>(text.fontSize) * scale);
    SDL_FRect standIn{box.x + 2, box.y + (box.h - h) * 0.5f, std::max(0.0f, box.w - 4), h};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Byte(text.color.r), Byte(text.color.g), Byte(text.color.b), Byte(text.color.a));
    SDL_RenderDrawRectF(renderer_, &standIn);
    return;
  }
  // The key holds what Layout depends on, with width and scale rounded (a scale of 1.25 becomes
  // 1250). The box's height only moves the finished texture, so it is left out.
  std::string key = text.text;
  key += '\x1f';
  key += std::to_string(text.fontSize) + ',' + ToHexColor(text.color) + ',' + (text.richText ? '1' : '0') + ',' +
         std::to_string(static_cast<int>(text.alignment)) + ',' + std::to_string(std::lround(box.w)) + ',' +
         std::to_string(std::lround(scale * 1000.0f));
  auto it = laid_.find(key);
  if (it == laid_.end()) it = laid_.emplace(key, Layout(text, box.w, scale)).first;
  Laid& laid = it->second;
  laid.lastDrawn = frame_;
  if (!laid.texture) return;
  const float w = static_cast<float>(laid.width), h = static_cast<float>(laid.height);
  int hs = HorizontalSlot(text.alignment), vs = VerticalSlot(text.alignment);
  float x = hs == 0 ? box.x : hs == 1 ? box.x + (box.w - w) * 0.5f : box.x + box.w - w;
  float y = vs == 0 ? box.y : vs == 1 ? box.y + (box.h - h) * 0.5f : box.y + box.h - h;
  SDL_FRect at{std::round(x), std::round(y), w, h};
  SDL_RenderCopyF(renderer_, laid.texture.get(), nullptr, &at);
}

void TextPainter::EndFrame() {
  ++frame_;
  // A label last drawn at count 10 is kept up to count 130 and dropped at 131. Adding to lastDrawn
  // avoids the unsigned wrap that frame_ - kKeepFrames would give in the first frames.
  std::erase_if(laid_, [this](const auto& entry) { return entry.second.lastDrawn + kKeepFrames < frame_; });
}

}  // namespace engine::desktop
