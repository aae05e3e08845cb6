// What the object editor window hands back: the ObjectBlob through the
// window (a round trip, a page that is switched off, damaged blobs) and the
// close protocol as the shell sees it through the window's adapter, with
// the close question replaced.
#include <gtest/gtest.h>

#include "ObjectViewFixture.h"
#include "ObjectWindow.h"
#include "ShowMessage.h"
#include "QuestionBoxAnswers.h"

namespace ORV {
namespace {

using namespace ORV::testing;

TEST(ObjectView, BlobsRoundTripThroughTheWindow) {
  const std::string bytes = WriteObjectBlob(FullBlob());
  // Load is blob, sprite 1 (the 16 x 16 pad), frame 0, depth 12, not visible. Loading alone leaves
  // the window unmodified and writes the same bytes back.
  Fixture f({bytes, 1, 0, 12, false});
  EXPECT_EQ(f.view.GetObjectBlob(), bytes);
  EXPECT_EQ(ReadObjectBlob(f.view.GetObjectBlob()), FullBlob());
  // The blob's zoom field of 5 shows on the canvas as 3.0, and shape 2 shows as list index 2. A
  // picked point (current 1) enables Delete point.
  EXPECT_FLOAT_EQ(f.Shape().zoom, 3.0f);
  EXPECT_EQ(f.Shape().current, 1);
  EXPECT_TRUE(f.view.deletePoint.IsEnabled());
  EXPECT_EQ(f.view.shapeList.GetIndex(), 2);
  EXPECT_EQ(f.view.GetDepth(), 12);
  EXPECT_FALSE(f.view.IsVisible());
  EXPECT_FALSE(f.view.modified);

  // Collision off keeps nothing of the page: reopened, it shows the
  // defaults.
  Fixture off({bytes});
  // Tab 3 holds the collision switch. The full blob has collision on, so this click turns it off.
  off.Click(3, off.view.collision);
  const std::string written = off.view.GetObjectBlob();
  ObjectBlob events = FullBlob();
  events.collision = 0;
  // The written blob matches the full blob with collision 0 up to its own length, and it ends on
  // that 0 byte, so no shape data is written after it.
  EXPECT_EQ(written, WriteObjectBlob(events).substr(0, written.size()));
  EXPECT_EQ(std::uint8_t(written.back()), 0);
  Fixture again({written});
  // Switching collision back on shows the defaults rather than FullBlob's shape, zoom, steps, grid
  // and snap.
  again.Click(3, again.view.collision);
  EXPECT_EQ(ReadObjectBlob(again.view.GetObjectBlob())->shape, 0);
  EXPECT_FLOAT_EQ(again.Shape().zoom, 1.0f);
  EXPECT_EQ(again.Shape().snapX, 16);
  EXPECT_TRUE(again.Shape().showGrid);
  EXPECT_TRUE(again.Shape().snap);
}

TEST(ObjectView, DamagedBlobsLoadCleanly) {
  const std::string bytes = WriteObjectBlob(FullBlob());
  Fixture f;
  // Every prefix of a valid blob, from one byte up to one short of whole, must still load and then
  // write a blob that reads back.
  for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
    SCOPED_TRACE(cut);
    f.view.SetObject(bytes.substr(0, cut), -1, 0, 0, true);
    const auto read = ReadObjectBlob(f.view.GetObjectBlob());
    ASSERT_TRUE(read);
    // Every text that was read whole is kept.
    const auto events = ReadObjectEvents(bytes.substr(0, cut));
    // Texts read whole from the prefix must come back unchanged, event by event.
    for (int e = 0; e < kObjectEventCount; ++e) EXPECT_EQ(read->Event(e), events[std::size_t(e)]);
  }
  std::string huge = bytes;
  huge[0] = '\xFF';  // 255 texts announced
  f.view.SetObject(huge, -1, 0, 0, true);
  EXPECT_TRUE(ReadObjectBlob(f.view.GetObjectBlob()));
  ObjectBlob points;
  points.collision = 1;
  // With collision on, the blob carries a point count. Setting it to all-ones bytes announces far
  // more points than follow, and the window then loads none.
  std::string count = WriteObjectBlob(points);
  count.replace(7, 4, "\xFF\xFF\xFF\xFF");  // the point count
  f.view.SetObject(count, -1, 0, 0, true);
  EXPECT_TRUE(f.Shape().points.empty());
}

// The close protocol as the shell sees it, through the object's adapter.
TEST(ObjectView, CloseProtocol) {
  // answer goes to every close question. result is what Execute must return. keptOpen says whether
  // the window was still open after the drive.
  struct Case {
    const char* name;
    std::function<void(ObjectView&, kittest::MouseInput&)> drive;
    int answer;
    int result;
    bool keptOpen;
  };
  // Clicking Visible on tab 0 flips the loaded object's visible flag, which is the change that
  // makes closing ask.
  auto visible = [](ObjectView& v, kittest::MouseInput& m) {
    v.ribbon.SetTab(0);
    v.SyncLayout();
    m.Click(v.visible.mapTo(&v, v.visible.rect().center()));
  };
  auto exit = [](ObjectView& v, kittest::MouseInput& m) {
    m.Click(v.exit.mapTo(&v, v.exit.rect().center()));
  };
  auto escape = [](ObjectView& v, kittest::MouseInput&) {
    QTest::keyClick(&v.Pane(0).editor, Qt::Key_Escape);
  };
  const std::vector<Case> cases = {
      {"Save",
       [&](ObjectView& v, kittest::MouseInput& m) {
         visible(v, m);
         m.Click(v.save.mapTo(&v, v.save.rect().center()));
       },
       Upp::IDNO, 1, false},
      {"Exit unchanged", exit, Upp::IDYES, 9999, false},
      {"Visible, Exit, Yes",
       [&](ObjectView& v, kittest::MouseInput& m) {
         visible(v, m);
         exit(v, m);
       },
       Upp::IDYES, 1, false},
      {"Visible, Exit, No",
       [&](ObjectView& v, kittest::MouseInput& m) {
         visible(v, m);
         exit(v, m);
       },
       Upp::IDNO, 7, false},
      {"Visible, Exit, Cancel",
       [&](ObjectView& v, kittest::MouseInput& m) {
         visible(v, m);
         exit(v, m);
       },
       Upp::IDCANCEL, 42, true},
      {"Visible, Escape, Cancel",
       [&](ObjectView& v, kittest::MouseInput& m) {
         visible(v, m);
         escape(v, m);
       },
       Upp::IDCANCEL, 42, true},
      {"Visible, Escape, Yes",
       [&](ObjectView& v, kittest::MouseInput& m) {
         visible(v, m);
         escape(v, m);
       },
       Upp::IDYES, 1, false},
      {"Escape unchanged", escape, Upp::IDYES, 9999, false},
  };
  const ScriptApiCatalogue catalogue;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProjectModel project = Project();
    EditorHost host{project, {}, {}};
    ObjectWindow w(host, catalogue);
    w.SetItemName("walker");
    ObjectRecord record;
    record.blob = WriteObjectBlob(FullBlob());
    record.spriteId = project.SpriteIndexToId(1);
    record.depth = 3;
    record.id = 9;
    w.Load(record);
    w.view.SetRect(0, 0, 760, 520);
    bool keptOpen = false;
    // The driver runs inside Execute's modal loop. A window still open after Cancel has kept the
    // flipped flag and is ended by hand with 42.
    kittest::ScopedModalDriver driver([&](Upp::Ctrl&) {
      w.view.SyncLayout();
      kittest::MouseInput mouse(w.view);
      c.drive(w.view, mouse);
      keptOpen = w.view.IsOpen();
      if (keptOpen) {
        EXPECT_FALSE(w.view.IsVisible()) << "the edit is kept";
        w.view.Break(42);
      }
    });
    // Both possible questions get the case's answer. Allowed keeps the cases that ask nothing from
    // failing.
    QuestionBoxAnswers box({c.answer, c.answer}, Unexpected::Allowed);
    EXPECT_EQ(w.Execute(), c.result);
    for (const QuestionBoxAnswers::Asked& q : box.asked)
      EXPECT_EQ(q, (QuestionBoxAnswers::Asked{"walker has been changed. Save Changes?", "Confirm"}));
    EXPECT_EQ(keptOpen, c.keptOpen);
    // Only result 1 leaves a stored edit. Store then returns the loaded record with only visible
    // turned to 0.
    if (c.result != 1) continue;
    const ObjectRecord back = std::get<ObjectRecord>(w.Store());
    EXPECT_EQ(back.blob, record.blob);
    EXPECT_EQ(back.spriteId, record.spriteId);
    EXPECT_EQ(back.depth, 3);
    EXPECT_EQ(back.visible, 0);
    EXPECT_EQ(back.id, 9);
  }
}

}  // namespace
}  // namespace ORV
