#include "ImagePaintEditor.h"

#include "ShownText.h"

namespace ORV {

ImagePaintEditor::ImagePaintEditor(FileChooser& files, MessageSink& messages,
                                   PAINTVIEW::PaintDialogs* dialogs)
    : painter_(PainterProviders{files, messages, dialogs}) {}

void ImagePaintEditor::SetItemName(const std::string& name) { painter_.SetItemName(GUI_EX::ShownText(name)); }

void ImagePaintEditor::Load(ItemValue copy) {
  if (auto* record = std::get_if<ImageRecord>(&copy)) {
    record_ = std::move(*record);
    painter_.SetImage(record_.picture, record_.settings);
    // The settings live in the painter alone while the window runs.
    std::string().swap(record_.settings);
  }
}

int ImagePaintEditor::Execute() { return painter_.Execute(); }

ItemValue ImagePaintEditor::Store() {
  // The picture and the settings are the painter's: the record's are not
  // copied to be replaced.
  return ImageRecord{painter_.GetImage(), painter_.GetSettings(), record_.name, record_.id};
}

}  // namespace ORV
