#pragma once
// Loading the images a user drops or imports, and writing PNG files.
//
// Raster files are decoded by content, never by their name: QImageReader for
// the allowed formats (bmp, gif, jpeg, png, ppm, tiff) and our own decoder for
// PCX. Only regular files are read; nothing larger than the limits below is
// allocated; a damaged file gives a null image and an error text, never a
// crash.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <string>

#include "SvgDraw.h"

namespace ORV {

// The longest side an image may have.
inline constexpr int kMaxImageSide = 65535;
// The most a decoded image may take, in MiB (QImageReader's allocation limit
// and our decoders' bound).
inline constexpr int kImageAllocationLimitMiB = 256;
// The largest file that is read at all.
inline constexpr qint64 kMaxImageFileBytes = 256LL << 20;

struct LoadedImage {
  QImage image;            // straight RGBA8888; null on failure
  QString error;           // why it failed; empty on success
  bool svg = false;        // drawn as SVG (LoadImageFile only)
  bool cancelled = false;  // the drawing was cancelled (error set too)
};

// Why an SVG drawing was stopped by its budget.
inline constexpr const char* kSvgTooMuchWork =
    "The drawing needs more work than its size allows; the import was stopped.";

// Decodes raster bytes (an allowed format or PCX).
LoadedImage DecodeRasterImage(const QByteArray& bytes);
// Reads a regular file and decodes it as raster.
LoadedImage LoadRasterFile(const QString& path);
// Raster first; a file that is no raster image is drawn as SVG onto a
// transparent canvas of `svgCanvas` (relative image names beside the file)
// within `limits`. An SVG that fails to parse, passes its budget or is
// cancelled still gives what was drawn, with the error set.
LoadedImage LoadImageFile(const QString& path, QSize svgCanvas, const SvgLimits& limits = {});

// The image as a PNG file of 8-bit RGBA, whatever its format; empty on
// failure.
QByteArray EncodePng(const QImage& image);
// Writes EncodePng to the path (WriteFileReplacing); false when the file
// could not be written, and then `why`, when given, says why.
bool WritePngFile(const QImage& image, const QString& path, std::string* why = nullptr);

}  // namespace ORV
