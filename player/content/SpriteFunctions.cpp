// Engine functions for animated sprites and images.
#include "Content.h"
#include "ContentFunctions.h"
#include "ScriptArgs.h"

namespace {

// Pushes what `query` reads of the sprite at argument 0, or 0 for an
// invalid index.
template <class Query>
void PushSpriteQuery(gsContext* context, Query query) {
  // An invalid index pushes 0, the same value a sprite with a 0 field gives.
  const ISprite* sprite = g_content->sprites.Get(ArgInt(context, 0));
  gsPushInt(context, sprite ? query(*sprite) : 0);
}

}  // namespace

void EngineSpriteCreate(gsContext* context) {
  // Pushes the new sprite's index, or -1 when the file does not load or the list is full.
  gsPushInt(context, g_content->sprites.SpriteCreate(gsArgString(context, 0)));
}

void EngineSpriteCreateExt(gsContext* context) {
  // ArgInt truncates toward zero, so a frame width of 31.9 asks for 31. Zero for both sizes falls
  // back to SpriteCreate.
  gsPushInt(context, g_content->sprites.SpriteCreateExt(gsArgString(context, 0), ArgInt(context, 1),
                                                        ArgInt(context, 2)));
}

void EngineSpriteCreatePart(gsContext* context) {
  // Sizes and offsets are passed as the script gave them; SpriteCreatePart clips them to the
  // texture.
  gsPushInt(context,
            g_content->sprites.SpriteCreatePart(gsArgString(context, 0), ArgInt(context, 1),
                                                ArgInt(context, 2), ArgInt(context, 3), ArgInt(context, 4)));
}

// The colour is kept in the list and tints every later sprite draw. For example, rgb 0x00FF00 with
// alpha 300 stores 0xFF00FF00.
void EngineSpriteColor(gsContext* context) { g_content->sprites.color = ArgColor(context, 0, 1); }

void EngineSpriteDraw(gsContext* context) {
  // Position stays fractional; only the sprite index is truncated.
  g_content->sprites.SpriteDraw(ArgInt(context, 0), gsArgNumber(context, 1), gsArgNumber(context, 2));
}

void EngineSpriteDrawStretch(gsContext* context) {
  g_content->sprites.SpriteDrawStretch(ArgInt(context, 0), gsArgNumber(context, 1), gsArgNumber(context, 2),
                                       gsArgNumber(context, 3), gsArgNumber(context, 4));
}

void EngineSpriteDrawRegion(gsContext* context) {
  // Arguments 3 to 6 are the texture region in pixels, passed as floats. The image version takes
  // integers.
  g_content->sprites.SpriteDrawRect(ArgInt(context, 0), gsArgNumber(context, 1), gsArgNumber(context, 2),
                                    gsArgNumber(context, 3), gsArgNumber(context, 4), gsArgNumber(context, 5),
                                    gsArgNumber(context, 6));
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
  // Counts every frame cut at creation, including frames that run past the texture's edges.
  PushSpriteQuery(context, [](const ISprite& s) { return int(s.frames.size()); });
}

void EngineSpriteIsPlay(gsContext* context) {
  // The flag is only reported: play and stop change nothing drawn.
  PushSpriteQuery(context, [](const ISprite& s) { return s.play ? 1 : 0; });
}

void EngineSpritePlay(gsContext* context) {
  // An invalid index is ignored silently, with nothing pushed and nothing logged.
  if (ISprite* sprite = g_content->sprites.Get(ArgInt(context, 0))) sprite->play = true;
}

void EngineSpriteStop(gsContext* context) {
  if (ISprite* sprite = g_content->sprites.Get(ArgInt(context, 0))) sprite->play = false;
}

void EngineSpriteFrame(gsContext* context) {
  // The script gives the sprite first and the frame second, while SpriteSetFrame takes them the
  // other way round. The wrapped frame it returns is not pushed.
  g_content->sprites.SpriteSetFrame(ArgInt(context, 1), ArgInt(context, 0));
}

void EngineSpriteHotspot(gsContext* context) {
  // Integer pixels, applied to every frame of the sprite.
  g_content->sprites.SpriteSetHotspot(ArgInt(context, 0), ArgInt(context, 1), ArgInt(context, 2));
}

// Does nothing: frames are never deleted one by one.
void EngineSpriteDeleteFrame(gsContext*) {}

// Frees the sprite's texture and empties its slot; the indexes of other sprites do not move.
void EngineSpriteDelete(gsContext* context) { g_content->sprites.SpriteDelete(ArgInt(context, 0)); }

void EngineImageLoad(gsContext* context) {
  // Pushes the image slot, or -1 when the file cannot be loaded or every slot is taken.
  gsPushInt(context, g_content->images.LoadImageFromFile(gsArgString(context, 0)));
}

void EngineImageDraw(gsContext* context) {
  g_content->images.DrawImage(ArgInt(context, 0), gsArgNumber(context, 1), gsArgNumber(context, 2));
}

void EngineImageColor(gsContext* context) { g_content->images.color = ArgColor(context, 0, 1); }

void EngineImageDrawRegion(gsContext* context) {
  // The region is truncated to whole pixels before it reaches the image table.
  g_content->images.DrawImageRegion(ArgInt(context, 0), gsArgNumber(context, 1), gsArgNumber(context, 2),
                                    ArgInt(context, 3), ArgInt(context, 4), ArgInt(context, 5),
                                    ArgInt(context, 6));
}

void EngineImageGetWidth(gsContext* context) {
  // Pushes 0 for an index outside the table, as the tests check.
  gsPushInt(context, g_content->images.Width(ArgInt(context, 0)));
}

void EngineImageGetHeight(gsContext* context) {
  gsPushInt(context, g_content->images.Height(ArgInt(context, 0)));
}

// The pixel as the number 0xRRGGBB, the form every colour argument takes.
void EngineImageGetPixel(gsContext* context) {
  // Coordinates outside the image push 0.
  gsPushInt(context,
            g_content->images.GetImagePixel(ArgInt(context, 0), ArgInt(context, 1), ArgInt(context, 2)));
}
