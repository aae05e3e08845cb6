#pragma once
// What the sprite editor's tests share: solid and patterned frames, fakes
// for every service the window asks (transform dialogs, file chooser,
// messages, painter), the sprite window in a factory over them, a window fixture shown offscreen, clicks and
// keys as a user gives them, and a modal driver that answers the window's own questions ("Inserting image",
// the delete-all prompt) in the real dialogs with real events.
#include <QTest>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "EditorFactory.h"
#include "InsertImage.h"
#include "MouseInput.h"
#include "PixelProbe.h"
#include "Prompt.h"
#include "PromptYesNo.h"
#include "RecordedMessages.h"
#include "SpriteEditor.h"
#include "SpriteView.h"
#include "ScriptedFiles.h"
#include "ScriptedQuestions.h"

namespace ORV::testing {

// A w x h frame of one straight RGBA colour.
inline QImage Solid(int w, int h, QRgb rgba) {
  QImage img(w, h, QImage::Format_RGBA8888);
  img.fill(QColor::fromRgba(rgba));
  return img;
}

// The pixel as "#aarrggbb" (or "#rrggbb" when opaque); "outside" past it.
inline std::string Pixel(const QImage& img, int x, int y) {
  if (!img.valid(x, y)) return "outside";
  return kittest::Hex(QColor::fromRgba(img.pixel(x, y)));
}

// Three frames: opaque red, green and blue.
inline std::vector<QImage> Three(int w = 64, int h = 64) {
  return {Solid(w, h, 0xffff0000), Solid(w, h, 0xff00ff00), Solid(w, h, 0xff0000ff)};
}

struct ScriptedDialogs final : PAINTVIEW::PaintDialogs {
  std::optional<QSize> resize;
  std::optional<PAINTVIEW::CanvasChoice> canvas;
  std::optional<QRect> crop;
  std::optional<int> angle;
  std::vector<std::string> asked;
  QSize current;
  QRect cropOffered;
  QImage rotatePreview;

  std::optional<QSize> ResizeImage(QSize c) override {
    asked.push_back("Resize");
    current = c;
    return resize;
  }
  std::optional<PAINTVIEW::CanvasChoice> ResizeCanvas(QSize c, int) override {
    asked.push_back("Resize Canvas");
    current = c;
    return canvas;
  }
  std::optional<QRect> CropImage(const QRect& r) override {
    asked.push_back("Crop Image");
    cropOffered = r;
    return crop;
  }
  std::optional<int> RotateImage(const QImage& preview) override {
    asked.push_back("Rotate Image");
    rotatePreview = preview;
    return angle;
  }
  std::optional<PAINTVIEW::EffectChoice> Effect(PAINTVIEW::EffectKind, const QImage&) override { return {}; }
  bool ConfirmEffect(const QString&, const QImage&, const QImage&) override { return false; }
};

using ORV::testing::RecordedMessages;

struct FakePainter final : ImagePainting {
  std::optional<QImage> answer;
  std::string title;
  QImage given;
  bool handles = true;
  int calls = 0;
  std::optional<QImage> Paint(const std::string& t, const QImage& picture, bool resizeHandles) override {
    ++calls;
    title = t;
    given = picture;
    handles = resizeHandles;
    return answer;
  }
};

// The sprite window over the fakes, registered as main registers it.
struct RegisteredEditors {
  RegisteredEditors() {
    factory.Register(ResourceKind::Sprite, MakerOf<SpriteEditor>(files, messages, painting));
  }
  ScriptedFiles files;
  ScriptedQuestions questions;  // every question cancelled
  RecordedMessages messages;
  FakePainter painter;
  // The maker reads the painter through this pointer when it makes a window.
  ImagePainting* painting = &painter;
  EditorFactory factory;
};

using kittest::ClickOn;

// The answers the user gives to the window's modal questions, in order;
// each question asked records its title.
class ModalAnswers {
 public:
  using Answer = std::function<void(GUI_EX::TopWindowEx&)>;

  ModalAnswers()
      : sound_(GUI_EX::SetPromptSound([] {})), driver_([this](Upp::Ctrl& w) {
          auto& window = static_cast<GUI_EX::TopWindowEx&>(w);
          window.SyncLayout();
          asked.push_back(window.GetTitle().toStdString());
          if (answers.empty()) {
            window.Close();
            return;
          }
          Answer a = std::move(answers.front());
          answers.pop_front();
          a(window);
        }) {}
  ~ModalAnswers() { GUI_EX::SetPromptSound(std::move(sound_)); }

  std::deque<Answer> answers;
  std::vector<std::string> asked;

  // "Inserting image": the option clicked, then "Ok".
  static Answer Insert(int option) {
    return [option](GUI_EX::TopWindowEx& w) {
      auto& d = dynamic_cast<SPRITE::InsertImage&>(w);
      d.choice.LayoutCases();
      kittest::MouseInput mouse(d);
      if (option != 0) mouse.Click(d.choice.mapTo(&d, d.choice.CaseRect(option).center()));
      ClickOn(d, d.ok);
    };
  }
  static Answer InsertCancel() {
    return [](GUI_EX::TopWindowEx& w) { ClickOn(w, dynamic_cast<SPRITE::InsertImage&>(w).cancel); };
  }
  static Answer Escape() {
    return [](GUI_EX::TopWindowEx& w) { QTest::keyClick(&w, Qt::Key_Escape); };
  }
  // The yes/no prompt: its first (Yes) or second (No) button.
  static Answer Prompt(bool yes) {
    return [yes](GUI_EX::TopWindowEx& w) {
      auto& box = dynamic_cast<GUI_EX::PromptBox&>(w);
      ClickOn(box, box.buttons[yes ? 0 : 1]);
    };
  }

 private:
  GUI_EX::PromptSoundFn sound_;
  kittest::ScopedModalDriver driver_;
};

// A sprite window over fakes, loaded and shown as the shell shows it.
struct ViewFixture {
  explicit ViewFixture(std::vector<QImage> frames = {Solid(64, 64, 0)}, const QString& name = "walk") {
    view.SetItemName(name);
    view.LoadAsset(std::move(frames));
    view.SetOrigin(0, 0);
    view.show();
    view.SyncLayout();
  }
  ScriptedDialogs dialogs;
  ScriptedFiles files;
  RecordedMessages messages;
  FakePainter painter;
  SpriteView view{SpriteViewServices{dialogs, files, messages, &painter}};

  // Shows the button's tab and clicks it.
  void Press(GUI_EX::ButtonEx& button) {
    for (int tab = 0; tab < view.ribbon.GetTabCount(); ++tab)
      if (view.ribbon.pages[std::size_t(tab)]->HasChildDeep(&button)) view.ribbon.SetTab(tab);
    view.SyncLayout();
    ClickOn(view, button);
  }
  // A key typed with the frame list focused.
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    view.list.SetFocus();
    QTest::keyClick(&view.list, key, mods);
  }
  // A click on frame i's cell.
  void Select(int i) {
    kittest::MouseInput mouse(view);
    mouse.Click(view.list.mapTo(&view, view.list.CellRect(i).center()));
  }
};

// The window's own rules, whatever the command: frames and items one to one,
// "Frame i" labels, every frame at the frame size, a valid cursor.
inline ::testing::AssertionResult Consistent(const SpriteView& v) {
  const auto& frames = v.frames.Frames();
  if (int(frames.size()) != v.list.GetCount())
    return ::testing::AssertionFailure() << frames.size() << " frames, " << v.list.GetCount() << " items";
  if (!SPRITE::IsUsableFrameSize(v.frames.FrameSize()))
    return ::testing::AssertionFailure()
           << "frame size " << v.frames.FrameSize().width() << "x" << v.frames.FrameSize().height();
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].size() != v.frames.FrameSize())
      return ::testing::AssertionFailure()
             << "frame " << i << " is " << frames[i].width() << "x" << frames[i].height();
    if (frames[i].format() != QImage::Format_RGBA8888)
      return ::testing::AssertionFailure() << "frame " << i << " is not straight RGBA";
    const QString label = v.list.Item(int(i)).label;
    if (label != QStringLiteral("Frame %1").arg(i))
      return ::testing::AssertionFailure() << "item " << i << " labelled " << label.toStdString();
  }
  if (v.list.GetCursor() < -1 || v.list.GetCursor() >= v.list.GetCount())
    return ::testing::AssertionFailure() << "cursor " << v.list.GetCursor();
  return ::testing::AssertionSuccess();
}

}  // namespace ORV::testing
