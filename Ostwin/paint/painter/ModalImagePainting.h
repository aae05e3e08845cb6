#pragma once
// ORV::ModalImagePainting: the real ImagePainting: each Paint builds the
// painter on the stack over the picture with the painter's construction
// settings, runs it modally and hands the edited picture back only when it
// ended with 1. Refers to main's file chooser and message sink, which
// outlive it.
#include "ImagePainting.h"
#include "seams/FileChooser.h"
#include "seams/MessageSink.h"

namespace ORV {

class ModalImagePainting : public ImagePainting {
 public:
  ModalImagePainting(FileChooser& files, MessageSink& messages) : files_(files), messages_(messages) {}

  std::optional<QImage> Paint(const std::string& title, const QImage& picture, bool resizeHandles) override;

 private:
  FileChooser& files_;
  MessageSink& messages_;
};

}  // namespace ORV
