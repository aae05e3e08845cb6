// Engine functions for animated sprites and images.
#include "Content.h"
#include "ContentFunctions.h"
#include "ScriptArgs.h"

namespace {

// The same gate as in the drawing functions: null when no content is loaded or the arguments miss
// the signature, and the caller then pushes nothing.
GameContent* ReadyContent(gsContext* context, std::string_view signature) {
  return g_content && ArgsMatch(context, signature) ? g_content : nullptr;
}
// Positions and sizes keep their fraction.
float Num(gsContext* context, int i) { return gsArgNumber(context, i); }
// Sprite and image indexes, frames and pixel coordinates are truncated toward zero: 2.9 gives 2,
// -2.9 gives -2, and NaN gives INT32_MIN.
int I(gsContext* context, int i) { return ArgInt(context, i); }

// Pushes what `query` reads of the sprite at argument 0, or 0 for an
// invalid index.
template <class Query>
void PushSpriteQuery(gsContext* context, Query query) {
  // Mismatched arguments push nothing at all, whereas a valid call with an index that has no
  // sprite pushes 0.
  GameContent* c = ReadyContent(context, "n");
  if (!c) return;
  // A null result from sprites.Get is what turns into the pushed 0 below.
  const ISprite* sprite = c->sprites.Get(I(context, 0));
  gsPushInt(context, sprite ? query(*sprite) : 0);
}

}  // namespace

// Pushes whatever handle SpriteCreate returns for the file name.
void EngineSpriteCreate(gsContext* context) {
  if (GameContent* c = ReadyContent(context, "s"))
    gsPushInt(context, c->sprites.SpriteCreate(gsArgString(context, 0)));
}

// Arguments 1 and 2 are truncated before they reach SpriteCreateExt.
void EngineSpriteCreateExt(gsContext* context) {
  if (GameContent* c = ReadyContent(context, "snn"))
    gsPushInt(context, c->sprites.SpriteCreateExt(gsArgString(context, 0), I(context, 1), I(context, 2)));
}

void EngineSpriteCreatePart(gsContext* context) {
  if (GameContent* c = ReadyContent(context, "snnnn"))
    gsPushInt(context, c->sprites.SpriteCreatePart(gsArgString(context, 0), I(context, 1), I(context, 2),
                                                   I(context, 3), I(context, 4)));
}

// Uses the same packing as draw_color, with alpha clamped to 0..255 above the low 24 bits of the
// colour, and stores the result in sprites.color.
void EngineSpriteColor(gsContext* context) {
  if (GameContent* c = ReadyContent(context, "nn"))
    c->sprites.color = ScriptColor(I(context, 0), I(context, 1));
}

void EngineSpriteDraw(gsContext* context) {
  if (GameContent* c = ReadyContent(context, "nnn"))
    c->sprites.SpriteDraw(I(context, 0), Num(context, 1), Num(context, 2));
}

void EngineSpriteDrawStretch(gsContext* context) {
  if (GameContent* c = ReadyContent(context, "nnnnn"))
    c->sprites.SpriteDrawStretch(I(context, 0), Num(context, 1), Num(context, 2), Num(context, 3),
                                 Num(context, 4));
}

// Every value after the index stays fractional here, unlike image_draw_region, which truncates its
// last four arguments.
void EngineSpriteDrawRegion(gsContext* context) {
  if (GameContent* c = ReadyContent(context, "nnnnnnn"))
    c->sprites.SpriteDrawRect(I(context, 0), Num(context, 1), Num(context, 2), Num(context, 3),
                              Num(context, 4), Num(context, 5), Num(context, 6));
}

void EngineSpriteGetWidth(gsContext* context) {
  PushSpriteQuery(context, [](const ISprite& s) { return s.frameWidth; });
}

void EngineSpriteGetHeight(gsContext* context) {
  PushSpriteQuery(context, [](const ISprite& s) { return s.frameHeight; });
}

void EngineSpriteGetFrame(gsContext* context) {
  PushSpriteQuery(context, [](const ISprite& s) { return s.currentFrame; });
}

void EngineSpriteGetFrameCount(gsContext* context) {
  // The frame count is narrowed from the container size to int.
  PushSpriteQuery(context, [](const ISprite& s) { return int(s.frames.size()); });
}

void EngineSpriteIsPlay(gsContext* context) {
  PushSpriteQuery(context, [](const ISprite& s) { return s.play ? 1 : 0; });
}

// If Get has no sprite for the index, the call is ignored silently; nothing is pushed either way.
void EngineSpritePlay(gsContext* context) {
  if (GameContent* c = ReadyContent(context, "n"))
    if (ISprite* sprite = c->sprites.Get(I(context, 0))) sprite->play = true;
}

void EngineSpriteStop(gsContext* context) {
  if (GameContent* c = ReadyContent(context, "n"))
    if (ISprite* sprite = c->sprites.Get(I(context, 0))) sprite->play = false;
}

// Argument 1 is passed to SpriteSetFrame before argument 0.
void EngineSpriteFrame(gsContext* context) {
  if (GameContent* c = ReadyContent(context, "nn")) c->sprites.SpriteSetFrame(I(context, 1), I(context, 0));
}

void EngineSpriteHotspot(gsContext* context) {
  if (GameContent* c = ReadyContent(context, "nnn"))
    c->sprites.SpriteSetHotspot(I(context, 0), I(context, 1), I(context, 2));
}

// Takes any arguments and does nothing: frames are never deleted one by one.
void EngineSpriteDeleteFrame(gsContext*) {}

void EngineSpriteDelete(gsContext* context) {
  if (GameContent* c = ReadyContent(context, "n")) c->sprites.SpriteDelete(I(context, 0));
}

// Pushes whatever LoadImageFromFile returns for the path.
void EngineImageLoad(gsContext* context) {
  if (GameContent* c = ReadyContent(context, "s"))
    gsPushInt(context, c->images.LoadImageFromFile(gsArgString(context, 0)));
}

void EngineImageDraw(gsContext* context) {
  if (GameContent* c = ReadyContent(context, "nnn"))
    c->images.DrawImage(I(context, 0), Num(context, 1), Num(context, 2));
}

void EngineImageColor(gsContext* context) {
  if (GameContent* c = ReadyContent(context, "nn"))
    c->images.color = ScriptColor(I(context, 0), I(context, 1));
}

// The position keeps its fraction, while arguments 3 to 6 are truncated to ints.
void EngineImageDrawRegion(gsContext* context) {
  if (GameContent* c = ReadyContent(context, "nnnnnnn"))
    c->images.DrawImageRegion(I(context, 0), Num(context, 1), Num(context, 2), I(context, 3), I(context, 4),
                              I(context, 5), I(context, 6));
}

void EngineImageGetWidth(gsContext* context) {
  if (GameContent* c = ReadyContent(context, "n")) gsPushInt(context, c->images.Width(I(context, 0)));
}

void EngineImageGetHeight(gsContext* context) {
  if (GameContent* c = ReadyContent(context, "n")) gsPushInt(context, c->images.Height(I(context, 0)));
}

// The pixel as the number 0xRRGGBB, the form every colour argument takes.
void EngineImageGetPixel(gsContext* context) {
  // The image index and both pixel coordinates are truncated toward zero.
  if (GameContent* c = ReadyContent(context, "nnn"))
    gsPushInt(context, c->images.GetImagePixel(I(context, 0), I(context, 1), I(context, 2)));
}
