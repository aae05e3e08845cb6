#include "ImagePaintEditor.h"

namespace ORV {

ImagePaintEditor::ImagePaintEditor(FileChooser& files, MessageSink& messages,
                                   PAINTVIEW::PaintDialogs* dialogs)
    : painter_(PainterProviders{files, messages, dialogs}) {}

void ImagePaintEditor::SetItemName(const std::string& name) {
  painter_.SetItemName(QString::fromStdString(name));
}

void ImagePaintEditor::Load(ItemValue copy) {
  if (auto* record = std::get_if<ImageRecord>(&copy)) {
    record_ = std::move(*record);
    painter_.SetImage(record_.picture, record_.settings);
  }
}

int ImagePaintEditor::Execute() { return painter_.Execute(); }

ItemValue ImagePaintEditor::Store() {
  ImageRecord out = record_;
  out.picture = painter_.GetImage();
  out.settings = painter_.GetSettings();
  return out;
}

}  // namespace ORV
