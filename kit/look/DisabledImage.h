#pragma once
// The kit's greyed image for disabled controls.
#include <QImage>

namespace GUI_EX {

// `img` itself when `disabled` is false; otherwise a greyed, faded copy:
// on straight colour each channel becomes (grey x 200 + channel x 56) / 256
// with grey = (77 R + 151 G + 28 B) / 256, and alpha is divided by 3
// (rounded down: opaque gives 85, alpha 2 gives 0). A premultiplied input
// gives an output in its own format; any other gives straight RGBA8888.
QImage MakeDisabledImage(const QImage& img, bool disabled);

}  // namespace GUI_EX
