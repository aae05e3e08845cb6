// The game's content as the engine holds it while a game runs: fonts,
// sprites, images, effects, the drawing state, the object definitions of the
// data file and its particle and GUI images. Engine functions reach it
// through g_content; scripts hold only indices into it.
//
// Ownership: GameContent owns everything it lists (textures through the
// renderer, which must outlive it). The layers and their instances belong to
// the LayerFactory singleton; FreeContent destroys both in the shut-down's
// order.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "Effects.h"
#include "Font.h"
#include "Layer.h"
#include "Images.h"
#include "Pack.h"
#include "renderer/RendererD3D9.h"
#include "Sprite.h"

struct gsContext;

// The vertex list of draw_vertex_begin ... draw_vertex_end: one for the whole
// program, capped at the renderer's batch of 4000 vertices (later vertices
// are dropped).
struct VertexList {
  int kind = 0;
  int count = 0;
  bool textured = false;
  Texture9* texture = nullptr;
  std::array<Vertex, Renderer::kVertexCapacity> vertices{};
};

struct GameContent {
  GameContent(Renderer* renderer, gsContext* context);

  Renderer* renderer;
  gsContext* context;
  FontTable fonts;
  SpriteList sprites;
  ImageTable images;
  Effects effects;
  uint32_t drawColor = 0xFF000000;  // drawing functions without a colour, and text
  VertexList vertexList;
  Definitions objects;  // object definitions in file order
  GameImages gameImages;
};

extern GameContent* g_content;

// Makes the content once the renderer is up: the default font in slot 0 as
// the current font (a font that cannot be made raises "Cannot create
// default font!"), the colours, the layer factory with the script context.
void CreateContent(Renderer* renderer, gsContext* context);
// The first steps of the shut-down: layers with their instances, fonts,
// sprites, images, the data file's images; then the content itself.
void FreeContent();

// One frame showing "Loading...<percent>%" in the middle of the window.
void DrawLoadingScreen(int percent);
// One frame of the game: the current layer of the game content (nothing
// without content) between the renderer's begin and end of scene. Nothing
// without a renderer or when the scene cannot begin.
void DrawLayerFrame(Renderer* renderer);
