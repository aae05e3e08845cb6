// The sound and particle windows opened through the shell's opener, driven
// by clicks: what each way out leaves in the item and in the project's
// modified state; and the sound window's lit band.
#include <gtest/gtest.h>

#include "EditorOpening.h"
#include "ParticleWindow.h"
#include "PixelProbe.h"
#include "SoundWindow.h"
#include "runprojectbuilder.h"

namespace ORV {
namespace {

using namespace ORV::testing;
using K = ResourceKind;

enum class Way { Save, Exit, CloseBox };

template <class Window>
void Leave(Window& v, Way way) {
  switch (way) {
    case Way::Save:
      ClickOn(v, v.save);
      break;
    case Way::Exit:
      ClickOn(v, v.exit);
      break;
    case Way::CloseBox:
      v.Close();  // the caption's close button and the window manager's
      break;
  }
}

struct DataOpening : EditorOpening {
  DataOpening(K kind, EditorFactory::Maker maker) : kind_(kind) {
    factory.Register(kind, std::move(maker));
    Append<K::Sound>(project, "bang").data = "wave";
    Append<K::Particle>(project, "smoke").data = "puff";
  }
  const DataRecord& Item() const { return kind_ == K::Sound ? project.Sounds()[0] : project.Particles()[0]; }
  K kind_;
};

// The window shows nothing of a sound's data, so no way out changes it:
// "Save" stores the item with the data it carried.
TEST(SoundView, NoWayOutChangesTheData) {
  const std::pair<Way, bool> cases[] = {{Way::Save, true}, {Way::Exit, false}, {Way::CloseBox, false}};
  for (auto [way, stores] : cases) {
    SCOPED_TRACE(int(way));
    DataOpening o(K::Sound, MakerOf<SoundWindow>());
    EXPECT_EQ(o.Open<SoundView>(K::Sound, 0,
                                [&](SoundView& v) {
                                  EXPECT_EQ(v.GetTitle(), QStringLiteral("bang"));
                                  Leave(v, way);
                                }),
              stores);
    EXPECT_EQ(o.Item().data, "wave");
    EXPECT_EQ(o.stored.size(), stores ? 1u : 0u);
    EXPECT_TRUE(o.asked.empty());
  }
}

TEST(ParticleView, NoWayOutHandsAnythingBack) {
  for (Way way : {Way::Save, Way::Exit, Way::CloseBox}) {
    SCOPED_TRACE(int(way));
    DataOpening o(K::Particle, MakerOf<ParticleWindow>());
    bool closed = false;
    EXPECT_FALSE(o.Open<ParticleView>(K::Particle, 0, [&](ParticleView& v) {
      EXPECT_EQ(v.GetTitle(), QStringLiteral("smoke"));
      Leave(v, way);
      closed = !v.isVisible();
    }));
    EXPECT_TRUE(closed);
    EXPECT_EQ(o.Item().data, "puff");
    EXPECT_TRUE(o.stored.empty());
    EXPECT_TRUE(o.asked.empty());
  }
}

TEST(SoundView, TheBandUnderTheMouseIsLit) {
  struct Case {
    int mouseY;
    int top, bottom;  // the lit rows, -1 for none
  };
  const Case cases[] = {{73, 75, 97}, {51, 51, 73},  {265, 267, 289},
                        {50, -1, -1}, {266, -1, -1}, {-1, -1, -1}};
  for (const Case& c : cases) {
    const std::optional<QRect> cell = SoundView::HighlightAt({120, c.mouseY});
    if (c.top < 0) {
      EXPECT_FALSE(cell) << c.mouseY;
      continue;
    }
    ASSERT_TRUE(cell) << c.mouseY;
    EXPECT_EQ(*cell, QRect(100, c.top, 50, c.bottom - c.top + 1)) << c.mouseY;
  }

  SoundView v;
  v.SetTitle(QStringLiteral("bang"));
  v.Open();
  const QPoint view = v.GetView().topLeft();
  kittest::MouseInput mouse(v);
  mouse.Move(view + QPoint(120, 73));
  QImage shot = kittest::Grab(v);
  kittest::SavePng(shot, "soundview.png");
  const auto at = [&](int x, int y) { return kittest::PixelHex(shot, view.x() + x, view.y() + y); };
  EXPECT_EQ(at(100, 74), "#666666");  // the line above the band
  EXPECT_EQ(at(100, 75), "#1cff96");  // the outline
  EXPECT_EQ(at(120, 80), "#71d496");  // the cell
  EXPECT_EQ(at(149, 97), "#1cff96");
  EXPECT_EQ(at(150, 80), "#cccccc");  // the next cell is not lit
  EXPECT_EQ(at(120, 98), "#666666");
  v.MouseLeave();
  shot = kittest::Grab(v);
  EXPECT_EQ(at(120, 80), "#cccccc");
  v.Close();
}

}  // namespace
}  // namespace ORV
