#pragma once
// The 16 x 16 images of the editing menu's cut, copy, paste and erase items,
// drawn by code on first use and kept for the process (plain QImages, no
// widgets).
#include <QImage>

namespace GUI_EX {

enum class EditImageKind { Cut, Copy, Paste, Erase };

QImage EditImage(EditImageKind kind);

}  // namespace GUI_EX
