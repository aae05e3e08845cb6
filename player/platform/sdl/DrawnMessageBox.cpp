#include "DrawnMessageBox.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "QuitSignal.h"
#include "platform/font/SystemFont.h"

namespace {

using L = DrawnMessageBoxLayout;

constexpr std::uint32_t kFace = 0xFFF0F0F0, kInk = 0xFF000000, kButton = 0xFFE1E1E1, kEdge = 0xFF707070,
                        kSign = 0xFFD03030, kWhite = 0xFFFFFFFF;
constexpr int kSignSize = 32;

// An ARGB picture with the few strokes the box needs.
struct Canvas {
  int w, h;
  std::vector<std::uint32_t> px;
  Canvas(int w, int h) : w(w), h(h), px(std::size_t(w) * std::size_t(h), kFace) {}
  void Fill(int x, int y, int rw, int rh, std::uint32_t c) {
    for (int j = std::max(0, y); j < std::min(h, y + rh); ++j)
      for (int i = std::max(0, x); i < std::min(w, x + rw); ++i)
        px[std::size_t(j) * std::size_t(w) + std::size_t(i)] = c;
  }
  void Frame(int x, int y, int rw, int rh, std::uint32_t c) {
    Fill(x, y, rw, 1, c);
    Fill(x, y + rh - 1, rw, 1, c);
    Fill(x, y, 1, rh, c);
    Fill(x + rw - 1, y, 1, rh, c);
  }
  // Grey coverage (0..255) laid over the picture in `ink`.
  void Cover(const std::vector<std::uint8_t>& coverage, std::uint32_t ink) {
    for (std::size_t k = 0; k < px.size(); ++k) {
      const unsigned a = coverage[k];
      if (!a) continue;
      std::uint32_t out = 0xFF000000;
      for (int shift = 0; shift < 24; shift += 8) {
        const unsigned back = (px[k] >> shift) & 0xFF, front = (ink >> shift) & 0xFF;
        out |= ((front * a + back * (255 - a)) / 255) << shift;
      }
      px[k] = out;
    }
  }
};

int TextWidth(const SystemFont& font, const std::string& line) {
  int width = 0;
  for (unsigned char c : line) {
    const AbcWidths abc = font.Abc(c);
    width += abc.a + abc.b + abc.c;
  }
  return width;
}

void DrawText(Canvas& canvas, const SystemFont& font, const std::string& line, int x, int y,
              std::uint32_t ink) {
  std::vector<std::uint8_t> coverage(canvas.px.size(), 0);
  for (unsigned char c : line) {
    font.Draw(c, x, y, coverage.data(), canvas.w, canvas.h);
    const AbcWidths abc = font.Abc(c);
    x += abc.a + abc.b + abc.c;
  }
  canvas.Cover(coverage, ink);
}

// A red disc with a white cross.
void DrawErrorSign(Canvas& canvas, int x, int y) {
  const float r = kSignSize / 2.0f, cx = x + r, cy = y + r;
  for (int j = y; j < y + kSignSize; ++j)
    for (int i = x; i < x + kSignSize; ++i) {
      const float dx = i + 0.5f - cx, dy = j + 0.5f - cy;
      if (dx * dx + dy * dy > r * r) continue;
      const bool cross = std::abs(std::abs(dx) - std::abs(dy)) < 2.5f && std::abs(dx) < r * 0.45f;
      canvas.Fill(i, j, 1, 1, cross ? kWhite : kSign);
    }
}

std::vector<std::string> Lines(const std::string& text, const SystemFont& font, int maxWidth) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      // A line too wide for the box is cut; what is shown stays bounded.
      while (!line.empty() && TextWidth(font, line) > maxWidth) line.pop_back();
      lines.push_back(line);
      line.clear();
      if (int(lines.size()) == L::kMaxLines) break;
    } else if (text[i] != '\r') {
      line += text[i];
    }
  }
  return lines;
}

struct Box {
  int width = 0, height = 0;
  SDL_Rect ok{};
};

void Paint(SDL_Window* window, const Box& box, const std::vector<std::string>& lines, const SystemFont& font,
           bool error, bool pressed) {
  Canvas canvas(box.width, box.height);
  const int textX = L::kMargin + (error ? kSignSize + L::kMargin : 0);
  if (error) DrawErrorSign(canvas, L::kMargin, L::kMargin);
  for (std::size_t i = 0; i < lines.size(); ++i)
    DrawText(canvas, font, lines[i], textX, L::kMargin + int(i) * font.Height(), kInk);
  canvas.Fill(box.ok.x, box.ok.y, box.ok.w, box.ok.h, pressed ? 0xFFCCE4F7 : kButton);
  canvas.Frame(box.ok.x, box.ok.y, box.ok.w, box.ok.h, pressed ? 0xFF005499 : kEdge);
  const int okText = TextWidth(font, "OK");
  DrawText(canvas, font, "OK", box.ok.x + (box.ok.w - okText) / 2, box.ok.y + (box.ok.h - font.Height()) / 2,
           kInk);
  SDL_Surface* target = SDL_GetWindowSurface(window);
  if (!target) return;
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(canvas.px.data(), canvas.w, canvas.h, 32,
                                                           canvas.w * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!source) return;
  SDL_BlitSurface(source, nullptr, target, nullptr);
  SDL_FreeSurface(source);
  SDL_UpdateWindowSurface(window);
}

bool Inside(const SDL_Rect& r, int x, int y) {
  return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
}

}  // namespace

BoxEnd ShowDrawnMessageBox(const std::string& text, const std::string& caption, bool error) {
  const std::unique_ptr<SystemFont> font = SystemFont::Open("Arial", 13);
  if (!font) return BoxEnd::NotShown;
  const bool hadVideo = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return BoxEnd::NotShown;

  const int sign = error ? kSignSize + L::kMargin : 0;
  const std::vector<std::string> lines = Lines(text, *font, L::kMaxWidth - 2 * L::kMargin - sign);
  int textWidth = 0;
  for (const std::string& line : lines) textWidth = std::max(textWidth, TextWidth(*font, line));
  Box box;
  box.width = std::clamp(textWidth + sign + 2 * L::kMargin, int(L::kMinWidth), int(L::kMaxWidth));
  const int textHeight = std::max(int(lines.size()) * font->Height(), error ? kSignSize : 0);
  box.height = L::kMargin + textHeight + L::kMargin + L::kOkHeight + L::kMargin;
  box.ok = {(box.width - L::kOkWidth) / 2, box.height - L::kMargin - L::kOkHeight, L::kOkWidth, L::kOkHeight};

  SDL_Window* window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        box.width, box.height, SDL_WINDOW_SHOWN | SDL_WINDOW_ALWAYS_ON_TOP);
  if (!window) {
    if (!hadVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return BoxEnd::NotShown;
  }
  SDL_RaiseWindow(window);
  const Uint32 id = SDL_GetWindowID(window);
  bool pressed = false;
  Paint(window, box, lines, *font, error, pressed);

  // A quit already queued came before the box (the game's window was
  // closed): it is the game's, not the box's. Once the box's window is
  // there, closing a game's window queues none.
  std::vector<SDL_Event> others;
  for (SDL_Event quit; SDL_PeepEvents(&quit, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) == 1;)
    others.push_back(quit);
  BoxEnd end = BoxEnd::Closed;
  for (bool done = false; !done;) {
    // A signal comes without an event; the wait below is short enough
    // for the box to go promptly.
    if (QuitSignalled()) {
      end = BoxEnd::Quit;
      break;
    }
    SDL_Event e;
    // Without a window manager the first picture can go before the window
    // is mapped; an idle box draws itself again.
    if (!SDL_WaitEventTimeout(&e, 250)) {
      Paint(window, box, lines, *font, error, pressed);
      continue;
    }
    switch (e.type) {
      case SDL_WINDOWEVENT:
        if (e.window.windowID != id) break;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) done = true;
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN)
          Paint(window, box, lines, *font, error, pressed);
        continue;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.windowID != id) break;
        if (e.button.button == SDL_BUTTON_LEFT) {
          const bool over = Inside(box.ok, e.button.x, e.button.y);
          if (e.type == SDL_MOUSEBUTTONUP) done = pressed && over;
          pressed = e.type == SDL_MOUSEBUTTONDOWN && over;
          Paint(window, box, lines, *font, error, pressed);
        }
        continue;
      case SDL_KEYDOWN:
        if (e.key.windowID != id) break;
        switch (e.key.keysym.sym) {
          case SDLK_RETURN:
          case SDLK_KP_ENTER:
          case SDLK_SPACE:
          case SDLK_ESCAPE:
            done = true;
            break;
          default:
            break;
        }
        continue;
      case SDL_QUIT:
        // The window system asks the program to end: the box goes with it.
        // Closing the box, the only window, posts a quit that is the box's;
        // one that came while the game's windows were up is the game's too.
        done = true;
        if (!hadVideo) continue;
        break;
      default:
        if (!hadVideo) continue;
        break;
    }
    // An event of the game's: it is the game's to take.
    if (hadVideo && e.type != SDL_MOUSEMOTION) others.push_back(e);
  }
  SDL_DestroyWindow(window);
  if (!hadVideo) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  } else {
    for (SDL_Event& e : others) SDL_PushEvent(&e);
  }
  return end;
}
