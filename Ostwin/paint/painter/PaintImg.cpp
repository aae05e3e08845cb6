#include "PaintImg.h"

#include <iterator>

namespace {

#define ORV_PAINT_IMAGE_X(name, w, h) {#name, w, h},
const GUI_EX::ImageList::Entry paintEntries[] = {ORV_PAINT_IMAGES(ORV_PAINT_IMAGE_X)};
#undef ORV_PAINT_IMAGE_X

static_assert(std::size(paintEntries) == PaintImg::COUNT);

// Tells this list's test-skin colours from the kit's lists and EditorImg (3).
constexpr int kPaintImgListId = 4;

}  // namespace

// The artwork lies where the kit's lists look for theirs:
// ":/kitlook/PaintImg/<index>.png".
const GUI_EX::ImageList& PaintImg::List() {
  static const GUI_EX::ImageList list("PaintImg", paintEntries, COUNT, kPaintImgListId);
  return list;
}
