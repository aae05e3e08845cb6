// The dialogs' sheet: the progress window as it is built (a tool window) and
// in the normal window form, in its states, and the yes/no prompt, rendered
// with the real skin into dialogs_sheet.png in the build folder, to be
// judged by eye. Fails when a sample renders blank or the file cannot be
// written.
#include <gtest/gtest.h>

#include <QPainter>
#include <set>

#include "DEF.h"
#include "Font.h"
#include "PixelProbe.h"
#include "Progress.h"
#include "Prompt.h"
#include "Scheduler.h"

namespace GUI_EX {
namespace {

// Opens a progress window at `pos` of `total` and renders it.
QImage ShowProgress(const QString& text, int pos, int total, bool cancel, bool tool, int ms = 50) {
  Upp::TestScheduler clock;
  Progress p;
  p.SetToolWindow(tool);
  p.text = text;
  p.pos = pos;
  p.total = total;
  clock.Advance(ms);
  if (cancel)
    p.StepCanceled(0);
  else
    p.Process();
  clock.Advance(50);
  p.SetPos(pos, total);  // the job's next step
  const QImage img = kittest::Grab(p);
  p.Close();
  return img;
}

TEST(DialogsSheetTest, RendersEveryState) {
  std::vector<std::pair<QString, QImage>> shots;
  shots.push_back(
      {"progress as built (tool window): \"Save...\"", ShowProgress("Save...", 40, 100, false, true)});
  shots.push_back({"progress with Cancel, a placeholder, total above 30000",
                   ShowProgress("Writing item %d", 1200000, 2000000, true, true)});
  shots.push_back(
      {"progress without a total (running chunk)", ShowProgress("Build...", 0, 0, false, true, 900)});
  shots.push_back({"progress in the normal window form", ShowProgress("Loading...", 75, 100, true, false)});
  {
    PromptBox box;
    box.Set("Sprite", DEF::question(), "Delete all frames of this sprite?", false, "&Yes", "&No", QString(),
            0);
    box.show();
    box.SyncLayout();
    shots.push_back({"yes/no prompt", kittest::Grab(box)});
    box.hide();
  }
  {
    PromptBox box;
    box.Set("Build", DEF::question(), "The run folder could not be written.\nTry again?", true, "&Retry",
            "&Ignore", "&Abort", 0);
    box.show();
    box.SyncLayout();
    shots.push_back({"prompt with three buttons and two lines", kittest::Grab(box)});
    box.hide();
  }

  int width = 0, height = 10;
  for (const auto& s : shots) {
    width = std::max(width, s.second.width());
    height += s.second.height() + 30;
  }
  QImage sheet(width + 20, height, QImage::Format_ARGB32);
  sheet.fill(QColor(236, 236, 238));
  QPainter p(&sheet);
  p.setFont(Upp::StdFont(11));
  p.setPen(QColor(40, 40, 40));
  int y = 10;
  for (const auto& [caption, img] : shots) {
    p.drawText(QRect(10, y, width, 16), Qt::AlignLeft | Qt::AlignVCenter, caption);
    p.drawImage(10, y + 20, img);
    y += img.height() + 30;
    std::set<QRgb> colours;
    for (int yy = 0; yy < img.height(); yy += 2)
      for (int xx = 0; xx < img.width(); xx += 2) colours.insert(img.pixel(xx, yy));
    EXPECT_GT(colours.size(), 3u) << caption.toStdString();
  }
  p.end();
  EXPECT_TRUE(kittest::SavePng(sheet, "dialogs_sheet.png"));
}

}  // namespace
}  // namespace GUI_EX
