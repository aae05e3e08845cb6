#pragma once
// ORV::ImagePaintEditor: the painter as the shell opens an image item: the
// item's picture and settings string go in, and after a run that ended with
// 1 the edited picture and the settings come back in a copy of the item
// (its name and id untouched). Owns its painter for one opening; the file
// chooser and the message sink are main's and outlive it.
#include <memory>

#include "EditorWindow.h"
#include "ImagePaint.h"

namespace ORV {

class ImagePaintEditor : public EditorWindow {
 public:
  ImagePaintEditor(FileChooser& files, MessageSink& messages, PAINTVIEW::PaintDialogs* dialogs = nullptr);

  void SetItemName(const std::string& name) override;
  // Anything but an image record leaves the painter's empty canvas.
  void Load(ItemValue copy) override;
  int Execute() override;
  ItemValue Store() override;

  ImagePaint& Painter() { return painter_; }

 private:
  ImagePaint painter_;
  ImageRecord record_;
};

}  // namespace ORV
