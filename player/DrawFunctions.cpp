// Engine functions for drawing shapes, text and vertex lists, and for
// pixel-shader effects.
#include <algorithm>

#include "Content.h"
#include "ContentFunctions.h"
#include "ScriptArgs.h"

// Packs a script colour as alpha in the top byte over the low 24 bits of rgb; alpha is clamped to
// 0..255 and any higher rgb bits are dropped. Example: rgb 0xFF8000 with alpha 300 gives
// 0xFFFF8000, and with alpha -5 gives 0x00FF8000.
uint32_t ScriptColor(int rgb, int alpha) {
  return uint32_t(std::clamp(alpha, 0, 255)) << 24 | (uint32_t(rgb) & 0xFFFFFFu);
}

namespace {

// Argument i as the raw float with its fraction kept, used for coordinates and sizes; indexes,
// kinds and colours go through ArgInt instead.
float N(gsContext* context, int i) { return gsArgNumber(context, i); }
// The colour of argument `rgb` with the alpha of argument `alpha`.
uint32_t C(gsContext* context, int rgb, int alpha) {
  return ScriptColor(ArgInt(context, rgb), ArgInt(context, alpha));
}
// Any nonzero number counts as filled, 0.5 included, because the float is compared as it is rather
// than truncated first.
bool Filled(gsContext* context, int i) { return N(context, i) != 0.f; }

// The content and its renderer when the arguments match; null otherwise.
GameContent* Ready(gsContext* context, std::string_view signature) {
  // Every engine function below starts here: a null result means no content is loaded or the
  // arguments miss the signature, and the caller then draws nothing and pushes nothing.
  return g_content && ArgsMatch(context, signature) ? g_content : nullptr;
}

// Reads g_content without checking it, so callers must have passed Ready first, as every caller
// here does. Each vertex takes the renderer's depth at the moment it is added, not at draw time.
void AddVertex(float x, float y, uint32_t colour, float u, float v) {
  VertexList& list = g_content->vertexList;
  // Once the fixed vertex array is full, further vertices are dropped silently, so count never
  // exceeds the array size.
  if (list.count >= int(list.vertices.size())) return;
  list.vertices[size_t(list.count++)] = Vertex{x, y, g_content->renderer->depth, colour, u, v};
}

// Restarting sets count to 0, so vertices added since the last end are discarded without being
// drawn.
void BeginVertexList(int kind, bool textured, Texture9* texture) {
  VertexList& list = g_content->vertexList;
  list.kind = kind;
  list.count = 0;
  list.textured = textured;
  list.texture = texture;
}

}  // namespace

// Draws in the current drawColor with the current font; with no current font it does nothing.
void EngineDrawText(gsContext* context) {
  GameContent* c = Ready(context, "nns");
  if (!c) return;
  if (Font* font = c->fonts.Current())
    font->Render(N(context, 0), N(context, 1), gsArgString(context, 2), c->drawColor, 1.f, 0.f);
}

// Arguments 3 and 4 go where draw_text passes the fixed values 1 and 0.
void EngineDrawTextExt(gsContext* context) {
  GameContent* c = Ready(context, "nnsnn");
  if (!c) return;
  if (Font* font = c->fonts.Current())
    font->Render(N(context, 0), N(context, 1), gsArgString(context, 2), c->drawColor, N(context, 3),
                 N(context, 4));
}

// Sets the colour used by every non-Ext shape and by draw_vertex and draw_vertex_tex; the Ext
// variants carry their own colour and leave this one untouched.
void EngineDrawColor(gsContext* context) {
  if (GameContent* c = Ready(context, "nn")) c->drawColor = C(context, 0, 1);
}

// A point is drawn as a line from (x, y) to (x + 1, y + 1).
void EngineDrawPoint(gsContext* context) {
  if (GameContent* c = Ready(context, "nn"))
    c->renderer->RenderLine(c->drawColor, N(context, 0), N(context, 1), N(context, 0) + 1, N(context, 1) + 1);
}

void EngineDrawPointExt(gsContext* context) {
  if (GameContent* c = Ready(context, "nnnn"))
    c->renderer->RenderLine(C(context, 2, 3), N(context, 0), N(context, 1), N(context, 0) + 1,
                            N(context, 1) + 1);
}

void EngineDrawLine(gsContext* context) {
  if (GameContent* c = Ready(context, "nnnn"))
    c->renderer->RenderLine(c->drawColor, N(context, 0), N(context, 1), N(context, 2), N(context, 3));
}

// The two end colours, arguments 4 and 5, share the single alpha at argument 6.
void EngineDrawLineExt(gsContext* context) {
  if (GameContent* c = Ready(context, "nnnnnnn"))
    c->renderer->RenderLineColors(N(context, 0), N(context, 1), N(context, 2), N(context, 3),
                                  C(context, 4, 6), C(context, 5, 6));
}

void EngineDrawRect(gsContext* context) {
  if (GameContent* c = Ready(context, "nnnnn"))
    c->renderer->RenderRect(c->drawColor, N(context, 0), N(context, 1), N(context, 2), N(context, 3),
                            Filled(context, 4));
}

// The four corner colours, arguments 5 to 8, share the single alpha at argument 9.
void EngineDrawRectExt(gsContext* context) {
  if (GameContent* c = Ready(context, "nnnnnnnnnn"))
    c->renderer->RenderRectColors(N(context, 0), N(context, 1), N(context, 2), N(context, 3),
                                  Filled(context, 4), C(context, 5, 9), C(context, 6, 9), C(context, 7, 9),
                                  C(context, 8, 9));
}

void EngineDrawCircle(gsContext* context) {
  if (GameContent* c = Ready(context, "nnnn"))
    c->renderer->RenderCircle(N(context, 0), N(context, 1), N(context, 2), Filled(context, 3), c->drawColor);
}

void EngineDrawCircleExt(gsContext* context) {
  if (GameContent* c = Ready(context, "nnnnnn"))
    c->renderer->RenderCircle(N(context, 0), N(context, 1), N(context, 2), Filled(context, 3),
                              C(context, 4, 5));
}

void EngineDrawEllipse(gsContext* context) {
  if (GameContent* c = Ready(context, "nnnnn"))
    c->renderer->RenderEllipse(N(context, 0), N(context, 1), N(context, 2), N(context, 3), Filled(context, 4),
                               c->drawColor);
}

void EngineDrawEllipseExt(gsContext* context) {
  if (GameContent* c = Ready(context, "nnnnnnn"))
    c->renderer->RenderEllipse(N(context, 0), N(context, 1), N(context, 2), N(context, 3), Filled(context, 4),
                               C(context, 5, 6));
}

void EngineDrawTriangle(gsContext* context) {
  if (GameContent* c = Ready(context, "nnnnnnn"))
    c->renderer->RenderTriangle(c->drawColor, N(context, 0), N(context, 1), N(context, 2), N(context, 3),
                                N(context, 4), N(context, 5), Filled(context, 6));
}

// The three corner colours, arguments 7 to 9, share the alpha at argument 10.
void EngineDrawTriangleExt(gsContext* context) {
  if (GameContent* c = Ready(context, "nnnnnnnnnnn"))
    c->renderer->RenderTriangleColors(N(context, 0), N(context, 1), N(context, 2), N(context, 3),
                                      N(context, 4), N(context, 5), Filled(context, 6), C(context, 7, 10),
                                      C(context, 8, 10), C(context, 9, 10));
}

void EngineDrawArc(gsContext* context) {
  if (GameContent* c = Ready(context, "nnnnnn"))
    c->renderer->RenderArc(N(context, 0), N(context, 1), N(context, 2), N(context, 3), N(context, 4),
                           Filled(context, 5), c->drawColor);
}

// The kind is truncated toward zero; the list is marked untextured, with no texture attached.
void EngineVertexBegin(gsContext* context) {
  if (Ready(context, "n")) BeginVertexList(ArgInt(context, 0), false, nullptr);
}

// Attaches whatever images.Texture returns for the truncated image index at argument 1.
void EngineVertexBeginTex(gsContext* context) {
  if (GameContent* c = Ready(context, "nn"))
    BeginVertexList(ArgInt(context, 0), true, c->images.Texture(ArgInt(context, 1)));
}

void EngineVertexAdd(gsContext* context) {
  if (GameContent* c = Ready(context, "nn")) AddVertex(N(context, 0), N(context, 1), c->drawColor, 0, 0);
}

// Colour comes from arguments 2 and 3, and the texture coordinates are fixed at 0, 0.
void EngineVertexAddExt(gsContext* context) {
  if (Ready(context, "nnnn")) AddVertex(N(context, 0), N(context, 1), C(context, 2, 3), 0, 0);
}

void EngineVertexAddTex(gsContext* context) {
  if (GameContent* c = Ready(context, "nnnn"))
    AddVertex(N(context, 0), N(context, 1), c->drawColor, N(context, 2), N(context, 3));
}

// Here arguments 2 and 3 are the texture coordinates and the colour moves to arguments 4 and 5.
void EngineVertexAddTexExt(gsContext* context) {
  if (Ready(context, "nnnnnn"))
    AddVertex(N(context, 0), N(context, 1), C(context, 4, 5), N(context, 2), N(context, 3));
}

// Checks no arguments. It draws the pending vertices and passes the stored texture only when the
// list was begun textured.
void EngineVertexEnd(gsContext*) {
  if (!g_content) return;
  VertexList& list = g_content->vertexList;
  // A kind outside 0..7 draws nothing (the renderer refuses it).
  g_content->renderer->RenderVertexList(list.kind, list.vertices.data(), list.count,
                                        list.textured ? list.texture : nullptr);
  // Because the count is reset, a second end without a new begin draws an empty list.
  list.kind = 0;
  list.count = 0;
}

void EngineEffectCreate(gsContext* context) {
  if (GameContent* c = Ready(context, "s"))
    gsPushInt(context, c->effects.EffectCreate(gsArgString(context, 0)));
}

void EngineEffectSet(gsContext* context) {
  if (GameContent* c = Ready(context, "n")) c->effects.EffectSet(ArgInt(context, 0));
}

void EngineEffectReset(gsContext*) {
  if (g_content) g_content->effects.EffectSet(-1);
}

// These preset effects accept any arguments and need only loaded content.
void EngineEffectBlackWhite(gsContext*) {
  if (g_content) g_content->effects.EffectSelectBuiltin(kBlackWhite);
}

void EngineEffectGreyscale(gsContext*) {
  if (g_content) g_content->effects.EffectSelectBuiltin(kGreyscale);
}

void EngineEffectInvert(gsContext*) {
  if (g_content) g_content->effects.EffectSelectBuiltin(kInvert);
}

// Selects the built-in and stores the one factor in constant 0.
void EngineEffectMul(gsContext* context) {
  GameContent* c = Ready(context, "n");
  if (!c) return;
  c->effects.EffectSelectBuiltin(kMultiply);
  c->effects.SetConstant(0, {N(context, 0)});
}

void EngineEffectColorize(gsContext* context) {
  GameContent* c = Ready(context, "nnn");
  if (!c) return;
  c->effects.EffectSelectBuiltin(kColorize);
  // Each channel is divided by 256, so 128 gives 0.5 and 255 gives about 0.996, never quite 1.
  c->effects.SetConstant(0, {N(context, 0) / 256.f, N(context, 1) / 256.f, N(context, 2) / 256.f});
}

void EngineEffectEmboss(gsContext* context) {
  GameContent* c = Ready(context, "n");
  if (!c) return;
  // The second argument is optional and the signature checks only the first: a number cell there
  // is used, while anything else, or nothing, gives 0.
  const float b = gsArgCount(context) > 1 && gsArgTag(context, 1) == GS_NUMBER ? N(context, 1) : 0.f;
  c->effects.EffectSelectBuiltin(kEmboss);
  c->effects.SetConstant(0, {N(context, 0)});
  c->effects.SetConstant(1, {b});
}
