#pragma once
// The artwork generator's shared pieces: the look's colours and the small
// painting helpers every image is drawn with. A painter draws one image into
// a transparent canvas of the image's listed size; the generator owns the
// canvas and the painter. Everything here runs at build time only.
#include <QColor>
#include <QPainter>
#include <QRectF>
#include <functional>
#include <map>
#include <string>

namespace art {

// Paints the image of the given size with the painter already open on it.
using Painter = std::function<void(QPainter& p, int w, int h)>;
using ArtTable = std::map<std::string, Painter>;

void AddChromeArt(ArtTable& table);  // window chrome, frames, bars
void AddButtonArt(ArtTable& table);  // buttons, option and switch boxes
void AddListArt(ArtTable& table);    // lists, menus, scroll bars, drop-down
void AddRibbonArt(ArtTable& table);  // ribbon, outlook bar, gallery, sliders
void AddDefArt(ArtTable& table);     // the small list

// The look: a dark window chrome around light list and control areas, one
// blue accent for hot, pressed and selected things.
namespace color {
inline const QColor chrome(43, 42, 42);        // window background
inline const QColor chromeTop(61, 60, 60);     // caption gradient start
inline const QColor chromeEdge(20, 20, 20);    // outermost line of the chrome
inline const QColor chromeLine(72, 71, 71);    // raised line inside the chrome
inline const QColor chromeHot(78, 77, 77);     // hot background on the chrome
inline const QColor chromeInk(226, 225, 226);  // glyphs on the chrome
inline const QColor paper(255, 255, 255);
inline const QColor face(246, 246, 246);     // control face, top
inline const QColor faceLow(229, 229, 229);  // control face, bottom
inline const QColor border(163, 163, 163);   // control outline
inline const QColor borderLight(206, 206, 206);
inline const QColor ink(64, 64, 64);        // glyphs on light controls
inline const QColor inkOff(165, 165, 165);  // disabled glyphs
inline const QColor accent(58, 118, 214);
inline const QColor accentDark(34, 82, 166);
inline const QColor accentSoft(226, 237, 252);  // hot fill
inline const QColor accentMid(196, 218, 248);   // selected / pressed fill
inline const QColor accentLine(132, 172, 232);  // hot outline
inline const QColor danger(206, 58, 48);
inline const QColor dangerDark(150, 34, 28);
}  // namespace color

// A vertical gradient from `top` to `bottom` over r.
QLinearGradient VGradient(const QRectF& r, const QColor& top, const QColor& bottom);
QLinearGradient HGradient(const QRectF& r, const QColor& left, const QColor& right);

// A rounded rectangle filling the pixel rectangle r, its 1-pixel outline
// inside r (no outline when `line` is transparent).
void Panel(QPainter& p, const QRect& r, qreal radius, const QBrush& fill, const QColor& line);

// Crisp pixel arrows: a filled triangle whose base is 2k+1 pixels, pointing
// in the direction given, its tip-to-base height k+1, centred on (cx, cy) as
// well as whole pixels allow.
enum class Dir { Up, Down, Left, Right };
void Arrow(QPainter& p, int cx, int cy, int k, Dir dir, const QColor& c);

// A thin antialiased chevron (an open arrow head) of half-width k.
void Chevron(QPainter& p, qreal cx, qreal cy, qreal k, Dir dir, const QColor& c, qreal pen = 1.5);

// Single pixels and pixel lines.
void Pixel(QPainter& p, int x, int y, const QColor& c);
void HLine(QPainter& p, int x, int y, int len, const QColor& c);
void VLine(QPainter& p, int x, int y, int len, const QColor& c);

// A check mark and a radio dot, for the option and switch boxes.
void CheckMark(QPainter& p, const QRectF& box, const QColor& c);

}  // namespace art
