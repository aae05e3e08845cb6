// Engine functions for drawing shapes, text and vertex lists, and for
// pixel-shader effects.
#include "Content.h"
#include "ContentFunctions.h"
#include "ScriptArgs.h"

namespace {

// Vertices past the list's capacity are dropped silently. Each vertex takes the renderer's current
// depth when it is added.
void AddVertex(float x, float y, uint32_t colour, float u, float v) {
  VertexList& list = g_content->vertexList;
  if (list.count >= int(list.vertices.size())) return;
  list.vertices[size_t(list.count++)] = Vertex{x, y, g_content->renderer->depth, colour, u, v};
}

// Resetting count here discards any vertices from a list that was begun but never ended.
void BeginVertexList(int kind, bool textured, Texture9* texture) {
  VertexList& list = g_content->vertexList;
  list.kind = kind;
  list.count = 0;
  list.textured = textured;
  list.texture = texture;
}

}  // namespace

// Without a current font nothing is drawn.
void EngineDrawText(gsContext* context) {
  GameContent* c = g_content;
  if (Font* font = c->fonts.Current())
    font->Render(gsArgNumber(context, 0), gsArgNumber(context, 1), gsArgString(context, 2), c->drawColor, 1.f,
                 0.f);
}

void EngineDrawTextExt(gsContext* context) {
  GameContent* c = g_content;
  if (Font* font = c->fonts.Current())
    font->Render(gsArgNumber(context, 0), gsArgNumber(context, 1), gsArgString(context, 2), c->drawColor,
                 gsArgNumber(context, 3), gsArgNumber(context, 4));
}

// Every ArgColor call in this file passes, as its last value, the total number of arguments its
// function takes (here 1, for DrawLineExt 6), so keep it in step when arguments change.
void EngineDrawColor(gsContext* context) { g_content->drawColor = ArgColor(context, 0, 1); }

// A point is a one-pixel line from (x, y) to (x + 1, y + 1).
void EngineDrawPoint(gsContext* context) {
  GameContent* c = g_content;
  c->renderer->RenderLine(c->drawColor, gsArgNumber(context, 0), gsArgNumber(context, 1),
                          gsArgNumber(context, 0) + 1, gsArgNumber(context, 1) + 1);
}

void EngineDrawPointExt(gsContext* context) {
  g_content->renderer->RenderLine(ArgColor(context, 2, 3), gsArgNumber(context, 0), gsArgNumber(context, 1),
                                  gsArgNumber(context, 0) + 1, gsArgNumber(context, 1) + 1);
}

void EngineDrawLine(gsContext* context) {
  GameContent* c = g_content;
  c->renderer->RenderLine(c->drawColor, gsArgNumber(context, 0), gsArgNumber(context, 1),
                          gsArgNumber(context, 2), gsArgNumber(context, 3));
}

void EngineDrawLineExt(gsContext* context) {
  g_content->renderer->RenderLineColors(gsArgNumber(context, 0), gsArgNumber(context, 1),
                                        gsArgNumber(context, 2), gsArgNumber(context, 3),
                                        ArgColor(context, 4, 6), ArgColor(context, 5, 6));
}

// The flag at argument 4 is passed straight to RenderRect, as the flags of the circle, ellipse,
// triangle and arc calls are to theirs.
void EngineDrawRect(gsContext* context) {
  GameContent* c = g_content;
  c->renderer->RenderRect(c->drawColor, gsArgNumber(context, 0), gsArgNumber(context, 1),
                          gsArgNumber(context, 2), gsArgNumber(context, 3), ArgFlag(context, 4));
}

void EngineDrawRectExt(gsContext* context) {
  g_content->renderer->RenderRectColors(gsArgNumber(context, 0), gsArgNumber(context, 1),
                                        gsArgNumber(context, 2), gsArgNumber(context, 3), ArgFlag(context, 4),
                                        ArgColor(context, 5, 9), ArgColor(context, 6, 9),
                                        ArgColor(context, 7, 9), ArgColor(context, 8, 9));
}

void EngineDrawCircle(gsContext* context) {
  GameContent* c = g_content;
  c->renderer->RenderCircle(gsArgNumber(context, 0), gsArgNumber(context, 1), gsArgNumber(context, 2),
                            ArgFlag(context, 3), c->drawColor);
}

void EngineDrawCircleExt(gsContext* context) {
  g_content->renderer->RenderCircle(gsArgNumber(context, 0), gsArgNumber(context, 1), gsArgNumber(context, 2),
                                    ArgFlag(context, 3), ArgColor(context, 4, 5));
}

void EngineDrawEllipse(gsContext* context) {
  GameContent* c = g_content;
  c->renderer->RenderEllipse(gsArgNumber(context, 0), gsArgNumber(context, 1), gsArgNumber(context, 2),
                             gsArgNumber(context, 3), ArgFlag(context, 4), c->drawColor);
}

void EngineDrawEllipseExt(gsContext* context) {
  g_content->renderer->RenderEllipse(gsArgNumber(context, 0), gsArgNumber(context, 1),
                                     gsArgNumber(context, 2), gsArgNumber(context, 3), ArgFlag(context, 4),
                                     ArgColor(context, 5, 6));
}

void EngineDrawTriangle(gsContext* context) {
  GameContent* c = g_content;
  c->renderer->RenderTriangle(c->drawColor, gsArgNumber(context, 0), gsArgNumber(context, 1),
                              gsArgNumber(context, 2), gsArgNumber(context, 3), gsArgNumber(context, 4),
                              gsArgNumber(context, 5), ArgFlag(context, 6));
}

void EngineDrawTriangleExt(gsContext* context) {
  g_content->renderer->RenderTriangleColors(
      gsArgNumber(context, 0), gsArgNumber(context, 1), gsArgNumber(context, 2), gsArgNumber(context, 3),
      gsArgNumber(context, 4), gsArgNumber(context, 5), ArgFlag(context, 6), ArgColor(context, 7, 10),
      ArgColor(context, 8, 10), ArgColor(context, 9, 10));
}

void EngineDrawArc(gsContext* context) {
  GameContent* c = g_content;
  c->renderer->RenderArc(gsArgNumber(context, 0), gsArgNumber(context, 1), gsArgNumber(context, 2),
                         gsArgNumber(context, 3), gsArgNumber(context, 4), ArgFlag(context, 5), c->drawColor);
}

// Untextured list: only the kind comes from the script.
void EngineVertexBegin(gsContext* context) { BeginVertexList(ArgInt(context, 0), false, nullptr); }

// The texture is taken when the list begins, from the image whose index is argument 1.
void EngineVertexBeginTex(gsContext* context) {
  BeginVertexList(ArgInt(context, 0), true, g_content->images.Texture(ArgInt(context, 1)));
}

void EngineVertexAdd(gsContext* context) {
  AddVertex(gsArgNumber(context, 0), gsArgNumber(context, 1), g_content->drawColor, 0, 0);
}

void EngineVertexAddExt(gsContext* context) {
  AddVertex(gsArgNumber(context, 0), gsArgNumber(context, 1), ArgColor(context, 2, 3), 0, 0);
}

// Texture coordinates come from arguments 2 and 3 and the colour from the draw colour. The Ext
// form below reads its colour after u and v, at argument 4.
void EngineVertexAddTex(gsContext* context) {
  AddVertex(gsArgNumber(context, 0), gsArgNumber(context, 1), g_content->drawColor, gsArgNumber(context, 2),
            gsArgNumber(context, 3));
}

void EngineVertexAddTexExt(gsContext* context) {
  AddVertex(gsArgNumber(context, 0), gsArgNumber(context, 1), ArgColor(context, 4, 5),
            gsArgNumber(context, 2), gsArgNumber(context, 3));
}

// The texture is used only when the list was begun as textured. Resetting kind and count
// afterwards means a second End without a Begin draws kind 0 with no vertices.
void EngineVertexEnd(gsContext*) {
  VertexList& list = g_content->vertexList;
  // A kind outside 0..7 draws nothing (the renderer refuses it).
  g_content->renderer->RenderVertexList(list.kind, list.vertices.data(), list.count,
                                        list.textured ? list.texture : nullptr);
  list.kind = 0;
  list.count = 0;
}

// Pushes the new effect's index, which EngineEffectSet takes later.
void EngineEffectCreate(gsContext* context) {
  gsPushInt(context, g_content->effects.EffectCreate(gsArgString(context, 0)));
}

void EngineEffectSet(gsContext* context) { g_content->effects.EffectSet(ArgInt(context, 0)); }

// -1 is the index EffectSet reads as "no shader".
void EngineEffectReset(gsContext*) { g_content->effects.EffectSet(-1); }

void EngineEffectBlackWhite(gsContext*) { g_content->effects.EffectSelectBuiltin(kBlackWhite); }

void EngineEffectGreyscale(gsContext*) { g_content->effects.EffectSelectBuiltin(kGreyscale); }

void EngineEffectInvert(gsContext*) { g_content->effects.EffectSelectBuiltin(kInvert); }

// The multiply shader scales the rgb of each pixel by c0.x, so 2 doubles and 0.5 halves it.
void EngineEffectMul(gsContext* context) {
  GameContent* c = g_content;
  c->effects.EffectSelectBuiltin(kMultiply);
  c->effects.SetConstant(0, {gsArgNumber(context, 0)});
}

// Dividing by 256 turns 0–255 channel values into shader factors: 128 gives 0.5, 255 gives about
// 0.996.
void EngineEffectColorize(gsContext* context) {
  GameContent* c = g_content;
  c->effects.EffectSelectBuiltin(kColorize);
  c->effects.SetConstant(
      0, {gsArgNumber(context, 0) / 256.f, gsArgNumber(context, 1) / 256.f, gsArgNumber(context, 2) / 256.f});
}

// Argument 0 fills c0.x, the texture coordinate offset the emboss shader adds and subtracts, and
// the optional argument 1 fills c1.x, its strength.
void EngineEffectEmboss(gsContext* context) {
  GameContent* c = g_content;
  const float b = OptionalNumber(context, 1);
  c->effects.EffectSelectBuiltin(kEmboss);
  c->effects.SetConstant(0, {gsArgNumber(context, 0)});
  c->effects.SetConstant(1, {b});
}
