/*
 * Creates and frees the single GameContent behind g_content, and draws the two whole frames that
 * need no script: the loading screen and the current layer. CreateContent runs once the renderer
 * exists. It makes the default font current and points LayerFactory at the script context and at
 * the content's object definitions. FreeContent therefore destroys the factory first, so it never
 * outlives the definitions it points at.
 */
#include "Content.h"

#include <cstdio>

#include "base/Exception.h"
#include "base/Log.h"

GameContent* g_content = nullptr;

GameContent::GameContent(Renderer* renderer, gsContext* context)
    : renderer(renderer), context(context), sprites(renderer), images(renderer), effects(renderer) {}

void CreateContent(Renderer* renderer, gsContext* context) {
  g_content = new GameContent(renderer, context);
  const int font = g_content->fonts.FontCreate(renderer);
  // A negative slot means the default font could not be made. The error is logged before the
  // Exception ends the game.
  if (font < 0) {
    LogPrint("error: Cannot create default font: %s", "Arial");
    throw Exception("Cannot create default font!", "EngineImpl::Init", ".\\System", 140);
  }
  g_content->fonts.current = font;
  LayerFactory::GetSingleton()->context = context;
  LayerFactory::GetSingleton()->definitions = &g_content->objects;
}

void FreeContent() {
  LayerFactory::Destroy();
  // LayerFactory::Destroy above runs even when there is no content.
  if (!g_content) return;
  g_content->fonts.FreeAllFonts();
  g_content->sprites.Clear();
  g_content->images.FreeAllImages();
  g_content->gameImages.Free(*g_content->renderer);
  delete g_content;
  g_content = nullptr;
}

void DrawLoadingScreen(int percent) {
  if (!g_content) return;
  Renderer& renderer = *g_content->renderer;
  if (!renderer.BeginScene()) return;
  renderer.Clear(0);
  char text[32];
  std::snprintf(text, sizeof text, "Loading...%d%%", percent);
  g_content->drawColor = 0xFFFFFFFF;
  const Font* first = g_content->fonts.Get(0);
  // The width comes from font slot 0 while the text is drawn with the current font. With a
  // 640-wide window and text 100 wide, x = 320 - 50 = 270.
  const int width = first ? first->GetStringWidth(text, false) : 0;
  if (Font* font = g_content->fonts.Current())
    font->Render(float(renderer.width / 2 - width / 2), float(renderer.height / 2 - 6), text, 0xFFFFFFFF, 1.f,
                 0.f);
  renderer.EndScene();
  // Puts the draw colour back to the value GameContent starts with, so scripts do not inherit the
  // loading screen's colour.
  g_content->drawColor = 0xFF000000;
}

void DrawLayerFrame(Renderer* renderer) {
  if (!renderer || !renderer->BeginScene()) return;
  if (g_content) LayerFactory::GetSingleton()->DrawCurrent(*renderer, g_content->sprites);
  renderer->EndScene();
}
