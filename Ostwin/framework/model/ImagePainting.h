#pragma once
// Editing one picture in the image painter, nested over the window that asks
// (a sprite frame, a GUI skin). The painter opens with its construction
// settings; the caller gets the edited picture only when the painter ended
// with 1. The painter's library supplies the real one; tests put a fake here.
#include <QImage>

#include <optional>
#include <string>

namespace ORV {

class ImagePainting {
 public:
  virtual ~ImagePainting() = default;
  // `title` is the painter's item name (its title and close question);
  // `resizeHandles` shows the canvas-resize handles. Nothing when the
  // painter was cancelled or closed without storing.
  virtual std::optional<QImage> Paint(const std::string& title, const QImage& picture,
                                      bool resizeHandles) = 0;
};

}  // namespace ORV
