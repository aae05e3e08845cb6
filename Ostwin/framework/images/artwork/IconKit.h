#pragma once
// The editor icon generator's shared pieces: the painter table and the
// drawing helpers every icon is made of, in the Tango style (soft vertical
// gradients, a darker one-pixel outline, a light inner edge). Shapes are
// given in pixel coordinates of the icon; every helper leaves the painter's
// state as it found it. Build time only.
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include <functional>
#include <map>
#include <string>

#include "../PaletteColors.h"

namespace icons {

using Painter = std::function<void(QPainter& p, int w, int h)>;
using ArtTable = std::map<std::string, Painter>;

// One image of a list: its name and size in pixels.
struct ArtItem {
  const char* name;
  int w, h;
};
// Draws each item with its painter into <folder>/<index>.png (three digits,
// in the items' order), creating the folder. False, with a line on stderr
// naming `tool`, when an item has no painter or a file cannot be written.
bool WriteArtwork(const ArtTable& table, const ArtItem* items, int count, const QString& folder,
                  const char* tool);

void AddItemIcons(ArtTable& table);     // the kinds' icons, small, big and with a plus
void AddCommandIcons(ArtTable& table);  // file, edit, order and arrow commands
void AddToolIcons(ArtTable& table);     // the editors' tools, the logos, the GUI creator's pictures

QColor T(ORV::Tango c);
QColor Alpha(QColor c, int alpha);

// A shape filled with a vertical gradient from `light` to `dark` and
// outlined in `line` (a pen of `width`).
void Fill(QPainter& p, const QPainterPath& path, QColor light, QColor dark, QColor line, qreal width = 1.0);
// A rounded rectangle whose outline runs through pixel centres of r.
QPainterPath RoundRect(const QRectF& r, qreal radius);

// A sheet of paper with a folded top-right corner.
void Page(QPainter& p, const QRectF& r);
// Grey text lines on a page, inside r.
void TextLines(QPainter& p, const QRectF& r, int lines, QColor c);
// A blue floppy disk.
void Floppy(QPainter& p, const QRectF& r);
// A yellow folder, open when `open`.
void Folder(QPainter& p, const QRectF& r);
// A framed picture of a sun over green hills under a blue sky.
void Picture(QPainter& p, const QRectF& r);
// A beamed pair of notes.
void Note(QPainter& p, const QRectF& r);
// A game piece: a head on a body on a foot.
void Pawn(QPainter& p, const QRectF& r);
// A little pixel creature, the sign of an animated sprite.
void Creature(QPainter& p, const QRectF& r, QColor body, QColor dark);
// A strip of film with its holes.
void Film(QPainter& p, const QRectF& r);
// Three stacked tiles seen from above.
void Layers(QPainter& p, const QRectF& r);
// A four-pointed sparkle.
void Sparkle(QPainter& p, QPointF c, qreal r, QColor fill, QColor line);
// A letter in bold sans type, fitted into r.
void Letter(QPainter& p, const QRectF& r, const QString& text, QColor fill, QColor line, bool italic = false);
// A puzzle piece.
void Puzzle(QPainter& p, const QRectF& r);
// A pencil from its tip to its end, `width` thick.
void Pencil(QPainter& p, QPointF tip, QPointF end, qreal width);
// The round green "add" badge with a white cross.
void PlusBadge(QPainter& p, QPointF c, qreal r);
// A thick arrow from `from` to `to`, shaft `width` wide.
void Arrow(QPainter& p, QPointF from, QPointF to, qreal width, QColor fill, QColor line);
// An X of two strokes.
void Cross(QPainter& p, const QRectF& r, qreal width, QColor c);
// A check mark in r.
void Check(QPainter& p, const QRectF& r, qreal width, QColor c);
// A magnifying glass whose lens fills the top left of r.
void Magnifier(QPainter& p, const QRectF& r);
// A cog wheel.
void Gear(QPainter& p, QPointF c, qreal r, QColor fill, QColor line);
// A circular arrow of a half turn, its head at the right end (or the left).
void TurnArrow(QPainter& p, const QRectF& r, bool right);
// Solid squares, one above the other, offset by `step`; `front` picks the
// one drawn last.
void Stack(QPainter& p, const QRectF& first, QPointF step, int count, int highlighted);

}  // namespace icons
