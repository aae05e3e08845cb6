// How every painter dialog ends its modal run: Enter and "Ok" give 1,
// Escape and "Cancel" give 2, the caption's close gives neither 1 nor a
// result that a caller could take for it; the same keys with the focus in
// a field or the anchor list; Enter on a focused "Cancel" stays a cancel.
#include <gtest/gtest.h>

#include <memory>

#include "DialogTestSupport.h"
#include "EffectDialog.h"
#include "ImageCrop.h"
#include "ImageRotate.h"
#include "ResizeCanvas.h"
#include "ResizeImage.h"

namespace ORV::PAINTVIEW {
namespace {

using Factory = std::function<std::unique_ptr<PaintDialog>()>;

std::vector<std::pair<const char*, Factory>> Dialogs() {
  const QImage src = testing::Fixture();
  std::vector<std::pair<const char*, Factory>> out = {
      {"Standard", [] { return std::make_unique<Standard>(); }},
      {"ResizeImage", [] { return std::make_unique<ResizeImage>(64, 48); }},
      {"ResizeCanvas", [] { return std::make_unique<ResizeCanvas>(64, 48, 0); }},
      {"ImageCrop", [] { return std::make_unique<ImageCrop>(QRect(0, 0, 64, 48)); }},
      {"ImageRotate", [src] { return std::make_unique<ImageRotate>(src); }},
  };
  for (const EffectSpec& spec : EffectTable())
    out.push_back({"effect", [src, kind = spec.kind] { return std::make_unique<EffectDialog>(kind, src); }});
  return out;
}

// The first shown control of type T, depth first.
template <class T>
T* FindCtrl(Upp::Ctrl& c) {
  for (Upp::Ctrl* child : c.GetChildren()) {
    if (!child->IsShown()) continue;
    if (auto* t = dynamic_cast<T*>(child)) return t;
    if (T* t = FindCtrl<T>(*child)) return t;
  }
  return nullptr;
}

// The widget that receives the user's key, or null when the dialog has none
// of that kind.
using Target = std::function<QWidget*(PaintDialog&)>;

TEST(DialogEndings, EveryDialogEndsAsItsKeysAndButtonsSay) {
  const Target window = [](PaintDialog& d) -> QWidget* { return &d; };
  const Target field = [](PaintDialog& d) -> QWidget* {
    GUI_EX::EditIntExt* f = FindCtrl<GUI_EX::EditIntExt>(d);
    return f ? &f->Line() : nullptr;
  };
  const Target list = [](PaintDialog& d) -> QWidget* { return FindCtrl<GUI_EX::DropListEx>(d); };
  auto key = [](Target t, Qt::Key k) {
    return [t, k](PaintDialog& d) {
      if (QWidget* w = t(d)) QTest::keyClick(w, k);
    };
  };
  struct Expect {
    const char* name;
    std::function<void(PaintDialog&)> act;
    Target needs;  // the way applies when this finds a widget
    int code;      // -1: anything but 1
  } ways[] = {
      {"Enter", key(window, Qt::Key_Return), window, 1},
      {"Escape", key(window, Qt::Key_Escape), window, 2},
      {"Ok", [](PaintDialog& d) { testing::ClickOn(d, d.ok); }, window, 1},
      {"Cancel", [](PaintDialog& d) { testing::ClickOn(d, d.cancel); }, window, 2},
      {"Enter in a field", key(field, Qt::Key_Return), field, 1},
      {"Escape in a field", key(field, Qt::Key_Escape), field, 2},
      {"Escape on the anchor list", key(list, Qt::Key_Escape), list, 2},
      {"Enter on a focused Cancel",
       [](PaintDialog& d) {
         d.activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
         d.cancel.SetFocus();
         ASSERT_TRUE(d.cancel.HasFocus());
         QTest::keyClick(&d.cancel, Qt::Key_Return);
       },
       window, 2},
      {"caption close", [](PaintDialog& d) { testing::ClickOn(d, d.caption.closeButton); }, window, -1},
  };
  for (const auto& [name, make] : Dialogs())
    for (const Expect& w : ways) {
      std::unique_ptr<PaintDialog> d = make();
      testing::Show(*d);
      if (!w.needs(*d)) continue;
      SCOPED_TRACE(std::string(name) + " " + d->GetTitle().toStdString() + ", " + w.name);
      const int code = testing::RunScripted(*d, [&] { w.act(*d); });
      if (w.code < 0) {
        EXPECT_NE(code, 1);
        EXPECT_NE(code, 0) << "the run must end";
      } else {
        EXPECT_EQ(code, w.code);
      }
      EXPECT_FALSE(d->isVisible()) << "the dialog closes";
    }
}

}  // namespace
}  // namespace ORV::PAINTVIEW
