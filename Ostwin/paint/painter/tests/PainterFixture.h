#pragma once
// What the painter's tests share: the file chooser, dialogs and message
// sink replaced by scripted fakes, a small fixture image, and real mouse
// events on the shown window at canvas or control points.
#include <QImage>
#include <QTest>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ImagePaint.h"
#include "MouseInput.h"
#include "RecordedMessages.h"
#include "GalleryChoice.h"
#include "RibbonClicks.h"
#include "ScriptedFiles.h"

namespace ORV::testing {

// Every dialog answers what the test set (nothing = the user cancelled)
// and keeps the preview it was shown.
struct ScriptedDialogs final : PAINTVIEW::PaintDialogs {
  std::optional<QSize> resize;
  std::optional<PAINTVIEW::CanvasChoice> canvas;
  std::optional<QRect> crop;
  std::optional<int> angle;
  std::optional<PAINTVIEW::EffectChoice> effect;
  bool confirm = false;
  QImage preview;
  QSize asked;
  QRect askedCrop;

  std::optional<QSize> ResizeImage(QSize current) override {
    asked = current;
    return resize;
  }
  std::optional<PAINTVIEW::CanvasChoice> ResizeCanvas(QSize current, int) override {
    asked = current;
    return canvas;
  }
  std::optional<QRect> CropImage(const QRect& rect) override {
    askedCrop = rect;
    return crop;
  }
  std::optional<int> RotateImage(const QImage& p) override {
    preview = p;
    return angle;
  }
  std::optional<PAINTVIEW::EffectChoice> Effect(PAINTVIEW::EffectKind kind, const QImage& p) override {
    preview = p;
    if (effect && effect->kind != kind) return std::nullopt;
    return effect;
  }
  bool ConfirmEffect(const QString&, const QImage& before, const QImage&) override {
    preview = before;
    return confirm;
  }
};

// 30 x 20, every pixel different and opaque but for (0, 0), transparent.
inline QImage Fixture(int w = 30, int h = 20) {
  QImage img(w, h, QImage::Format_RGBA8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixelColor(x, y, QColor(x * 8, y * 12, (x + y) * 5, 255));
  img.setPixelColor(0, 0, QColor(0, 0, 0, 0));
  return img;
}

inline QImage Rgba(const QImage& img) { return img.convertToFormat(QImage::Format_RGBA8888); }

// A real click in the middle of a control of the painter.
inline void Click(ImagePaint& painter, QWidget& ctrl) { kittest::ClickOn(painter, ctrl); }

// The ribbon's page `tab` shown and laid out, picked with a click on its tab.
inline void ShowTab(ImagePaint& painter, int tab) { ClickTab(painter, painter.ribbon, tab); }

// The painter with fakes in every provider.
struct PainterRig {
  ScriptedFiles files;
  ORV::testing::RecordedMessages messages;
  ScriptedDialogs dialogs;
  ImagePaint painter{PainterProviders{files, messages, &dialogs}};

  PainterRig() { painter.SetItemName(QStringLiteral("image0")); }
  // Shown with its layout done, as a user sees it.
  void Show() {
    painter.show();
    painter.SyncLayout();
  }
  // A real click in the middle of a control of the window.
  void Click(QWidget& ctrl) { testing::Click(painter, ctrl); }
  // Canvas view points to window points.
  QPoint At(QPoint canvasPoint) { return painter.canvas.mapTo(&painter, canvasPoint); }
};

}  // namespace ORV::testing
