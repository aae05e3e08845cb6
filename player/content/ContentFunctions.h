// The engine functions of the game's content, each a native of the script
// language following the argument convention of ScriptArgs.h. They act on
// g_content; their registrations do nothing while there is none.
#pragma once
#include "gs.h"

// Drawing.
void EngineDrawText(gsContext* context);
// Like EngineDrawText (x, y and text in the draw colour), but arguments 3 and 4 go to Font::Render
// in place of the 1 and 0 the plain version passes.
void EngineDrawTextExt(gsContext* context);
// Sets the colour that the functions without their own colour use, text included, until the next
// call.
void EngineDrawColor(gsContext* context);
void EngineDrawPoint(gsContext* context);
// Each ...Ext variant takes its colour or colours as trailing arguments and leaves the draw colour
// unchanged. A point is drawn as a line from (x, y) to (x + 1, y + 1).
void EngineDrawPointExt(gsContext* context);
void EngineDrawLine(gsContext* context);
// Two colours, arguments 4 and 5, one for each end of the line.
void EngineDrawLineExt(gsContext* context);
void EngineDrawRect(gsContext* context);
// Four colours, arguments 5 to 8, after four numbers and a flag.
void EngineDrawRectExt(gsContext* context);
void EngineDrawCircle(gsContext* context);
void EngineDrawCircleExt(gsContext* context);
void EngineDrawEllipse(gsContext* context);
void EngineDrawEllipseExt(gsContext* context);
void EngineDrawTriangle(gsContext* context);
// Three colours, arguments 7 to 9, after six coordinates and a flag.
void EngineDrawTriangleExt(gsContext* context);
void EngineDrawArc(gsContext* context);
// The vertex functions fill one shared list. A Begin form (a kind, and for the textured form an
// image index) empties it, each Add appends one vertex, and End draws the list and empties it
// again.
void EngineVertexBegin(gsContext* context);
void EngineVertexBeginTex(gsContext* context);
void EngineVertexAdd(gsContext* context);
void EngineVertexAddExt(gsContext* context);
// Arguments are x, y, then u and v; the Ext form adds a colour as argument 4.
void EngineVertexAddTex(gsContext* context);
void EngineVertexAddTexExt(gsContext* context);
void EngineVertexEnd(gsContext* context);

// Pixel-shader effects.
void EngineEffectCreate(gsContext* context);
// Takes an index from EngineEffectCreate; -1 unbinds, like EngineEffectReset, and other indices
// outside the list are ignored.
void EngineEffectSet(gsContext* context);
void EngineEffectReset(gsContext* context);
// Each built-in selects one fixed shader. Mul, Colorize and Emboss also load its constants from
// their arguments.
void EngineEffectBlackWhite(gsContext* context);
void EngineEffectGreyscale(gsContext* context);
void EngineEffectInvert(gsContext* context);
void EngineEffectMul(gsContext* context);
void EngineEffectColorize(gsContext* context);
void EngineEffectEmboss(gsContext* context);

// Sprites.
void EngineSpriteCreate(gsContext* context);
void EngineSpriteCreateExt(gsContext* context);
void EngineSpriteCreatePart(gsContext* context);
void EngineSpriteColor(gsContext* context);
void EngineSpriteDraw(gsContext* context);
void EngineSpriteDrawStretch(gsContext* context);
void EngineSpriteDrawRegion(gsContext* context);
void EngineSpriteGetWidth(gsContext* context);
void EngineSpriteGetHeight(gsContext* context);
void EngineSpriteGetFrame(gsContext* context);
void EngineSpriteGetFrameCount(gsContext* context);
void EngineSpriteIsPlay(gsContext* context);
void EngineSpritePlay(gsContext* context);
void EngineSpriteStop(gsContext* context);
void EngineSpriteFrame(gsContext* context);
void EngineSpriteHotspot(gsContext* context);
void EngineSpriteDeleteFrame(gsContext* context);
void EngineSpriteDelete(gsContext* context);

// Images.
void EngineImageLoad(gsContext* context);
void EngineImageDraw(gsContext* context);
void EngineImageColor(gsContext* context);
void EngineImageDrawRegion(gsContext* context);
void EngineImageGetWidth(gsContext* context);
void EngineImageGetHeight(gsContext* context);
void EngineImageGetPixel(gsContext* context);

// Objects, instances and layers.
void EngineObjectGetCount(gsContext* context);
void EngineInstanceAdd(gsContext* context);
void EngineInstanceGetCount(gsContext* context);
void EngineInstanceGetObjectCount(gsContext* context);
void EngineInstanceSetSort(gsContext* context);
void EngineInstanceIsSort(gsContext* context);
void EngineLayerGetCount(gsContext* context);
void EngineLayerNext(gsContext* context);
void EngineLayerPrev(gsContext* context);
void EngineLayerSet(gsContext* context);
void EngineLayerGetCurent(gsContext* context);
