#pragma once
// The painter opened on an image item as the shell opens it: a project
// with one image item, the factory with the painter registered (its
// dialogs and files scripted), the opener, and the user's part in the
// modal run; also the painting that the round-trip tests store.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "ImagePaintEditor.h"
#include "ItemOpener.h"
#include "PainterFixture.h"
#include "PixelFilters.h"
#include "QuestionBoxAnswers.h"

namespace ORV::testing {

// A project with one image item "image0" holding the fixture, no settings.
struct ProjectRig {
  ProjectModel project;
  EditorFactory factory;
  ScriptedFiles files;
  ORV::testing::RecordedMessages messages;
  ScriptedDialogs dialogs;
  ProjectRig() {
    project.NewItem(ResourceKind::Image, -1);
    project.At<ResourceKind::Image>(0).picture = Fixture();
    factory.Register(ResourceKind::Image, [this](EditorHost&) {
      return std::make_unique<ImagePaintEditor>(files, messages, &dialogs);
    });
  }
  // Opens row 0; `user` plays the user inside the painter's run; the close
  // question, if asked, is answered from `answers`. True when the item was
  // stored.
  bool Open(const std::function<void(ImagePaint&)>& user, std::deque<int> answers = {}) {
    ItemOpener opener(project, factory, {});
    kittest::ScopedModalDriver driver([&](Upp::Ctrl& w) {
      auto& painter = dynamic_cast<ImagePaint&>(w);
      painter.SyncLayout();
      user(painter);
    });
    QuestionBoxAnswers box(std::move(answers));
    return opener.Open(ResourceKind::Image, 0);
  }
};

// The user's painting: a pencil stroke pressed at (5, 5) and released at
// (12, 5), the grid shown, "Value Invert", then "Save".
inline void PaintAndSave(ImagePaint& p) {
  Click(p, p.toolView.buttons[PAINTVIEW::kPencil]);
  kittest::MouseInput mouse(p);
  const QPoint a = p.canvas.mapTo(&p, QPoint(5, 5)), b = p.canvas.mapTo(&p, QPoint(12, 5));
  mouse.Move(a);
  mouse.Press(a);
  mouse.Move(b);
  mouse.Release(b);
  EXPECT_TRUE(p.modified);
  ShowTab(p, 3);
  Click(p, p.showGrid);
  ShowTab(p, 2);
  ChooseInGallery(p, p.gallery, 20);  // "Value Invert"
  ShowTab(p, 0);
  Click(p, p.save);
}

// What PaintAndSave leaves: a black line five pixels wide from (5, 5) to
// (12, 5) (the stroke joins the pointer's steps), then the whole image
// value-inverted, so the line is white.
inline QImage Painted() {
  QImage expected = Fixture();
  for (int y = 3; y <= 7; ++y)
    for (int x = 3; x <= 14; ++x) expected.setPixelColor(x, y, QColor(0, 0, 0, 255));
  return ValueInvert(expected);
}

}  // namespace ORV::testing
