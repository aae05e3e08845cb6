/*
 * Builds a painter on the stack over the picture with empty settings and the caller's handle
 * choice, runs it modally, and returns the edited picture only on IDOK.
 */
#include "ModalImagePainting.h"

#include "ImagePaint.h"
#include "ShownText.h"

namespace ORV {

std::optional<QImage> ModalImagePainting::Paint(const std::string& title, const QImage& picture,
                                                bool resizeHandles) {
  ImagePaint painter(PainterProviders{files_, messages_});
  painter.SetItemName(GUI_EX::ShownText(title));
  painter.SetImage(picture, {});
  painter.canvas.resizeHandles = resizeHandles;
  if (painter.Execute() != Upp::IDOK) return std::nullopt;
  return painter.GetImage();
}

}  // namespace ORV
