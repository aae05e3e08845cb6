#pragma once
// kittest pixel probes: a widget rendered into a QImage (ARGB32, device
// pixel ratio 1, no screen needed) and colour checks that print well in
// test failures. Plain functions over values.
#include <QColor>
#include <QImage>
#include <QWidget>
#include <string>

namespace kittest {

// The widget and its children as painted now.
QImage Grab(QWidget& w);
// The widget as the screen shows it: the window's backing store, in which a
// change that was never repainted still shows the old pixels (Grab paints
// anew). Shown widgets only.
QImage GrabShown(QWidget& w);
// "#rrggbb" (or "#aarrggbb" when not opaque) of the pixel, "outside" when
// (x, y) is not in the image.
std::string PixelHex(const QImage& img, int x, int y);
std::string Hex(QColor c);
// Saves into the test's working folder (the build folder); false on failure.
bool SavePng(const QImage& img, const std::string& fileName);

}  // namespace kittest
