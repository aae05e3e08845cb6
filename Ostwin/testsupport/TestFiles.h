#pragma once
// Encoded fixture files for the loader tests: PCX files written by a small
// encoder of the tests' own, other formats through QImageWriter, and a
// temporary folder.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

namespace ORV::testing {

// A run-length encoded PCX of the image: 8 bits x 3 planes (opaque RGB),
// 8 bits x 4 planes (RGBA), or 8 bits x 1 plane with a 256-colour palette
// whose entry i is (i, 255 - i, i / 2) and whose pixels are the red bytes.
enum class PcxKind { Rgb, Rgba, Palette };
QByteArray EncodePcx(const QImage& image, PcxKind kind);
// The image written by QImageWriter in the format.
QByteArray Encode(const QImage& image, const char* format);
// Writes bytes to dir/name; returns the path.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes);

}  // namespace ORV::testing
