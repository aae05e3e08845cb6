#pragma once
// Our own PCX (ZSoft) decoder, bounds-checked throughout: 1-bit mono,
// 16-colour (1 bit x 4 planes or 4 bits x 1 plane), 256-colour with the
// trailing palette (grey without one), 24-bit RGB and 32-bit RGBA, run-length
// encoded. Nothing is allocated before the header has been checked against
// the pixel cap, the allocation limit and the bytes the file holds.
#include <QByteArray>
#include <QImage>

namespace ORV {

// True when the bytes begin like a PCX header (manufacturer 10, a known
// version, run-length encoding, a supported depth).
bool LooksLikePcx(const QByteArray& bytes);

// The picture in straight RGBA8888, or a null image when the file is damaged,
// of an unsupported kind, wider or taller than `maxSide` or larger than
// `maxImageBytes` once decoded.
QImage DecodePcx(const QByteArray& bytes, int maxSide, qint64 maxImageBytes);

}  // namespace ORV
