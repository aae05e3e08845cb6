#pragma once
// PaintImg: the image painter's image list (30 images, see
// PaintImgManifest.h): its ribbon's command pictures, the seventeen tools'
// pictures (two of which are also the canvas's cursors) and its window icon.
// Built on the kit's image list: the artwork is drawn by our generator at
// build time and unpacked on first use; the kit's test skin replaces every
// image by its colour code.
#include <QImage>

#include "ImageList.h"
#include "PaintImgManifest.h"

class PaintImg : public GUI_EX::ImageListAccess<PaintImg> {
 public:
  enum Index : int {
#define ORV_PAINT_IMAGE_X(name, w, h) I_##name,
    ORV_PAINT_IMAGES(ORV_PAINT_IMAGE_X)
#undef ORV_PAINT_IMAGE_X
        COUNT
  };

  static const GUI_EX::ImageList& List();

#define ORV_PAINT_IMAGE_X(name, w, h) \
  static QImage name() { return Get(I_##name); }
  ORV_PAINT_IMAGES(ORV_PAINT_IMAGE_X)
#undef ORV_PAINT_IMAGE_X
};
