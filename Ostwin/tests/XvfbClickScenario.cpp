#include "XvfbClickScenario.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "ObjectView.h"
#include "ScreenGrab.h"
#include "ScriptView.h"
#include "XInput.h"

namespace ORV::testing {
namespace {

constexpr std::uint32_t kControl = 0xffe3, kF1 = 0xffbe;
// Time for the editor to take in what the server sent (and to finish a
// ribbon animation).
constexpr int kStepMs = 400;

// The scenario's steps run one after another on timers, so that they go on
// inside the modal loop an earlier step started.
struct Run {
  Editor& e;
  QString pictures;
  int& failures;
  XInput x;
  std::vector<std::function<void()>> steps;
  std::size_t next = 0;

  void Check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    std::fflush(stdout);
    if (!ok) ++failures;
  }
  void Shot(const char* name) { GrabXScreen().save(pictures + QLatin1String(name)); }
  QPoint Centre(const QWidget& w) const { return w.mapToGlobal(w.rect().center()); }
  QPoint Tab(GUI_EX::Ribbon& r, int tab) const {
    return r.tabBar.mapToGlobal(r.tabBar.tabs.at(std::size_t(tab)).label.rect.center());
  }
  QPoint Row(GUI_EX::OutLook& look, int row) const {
    return look.mapToGlobal(look.GetView().topLeft() + QPoint(40, GUI_EX::OutLook::kRowHeight * row + 16));
  }
  template <class View>
  View* Modal() const {
    return dynamic_cast<View*>(QApplication::activeModalWidget());
  }
};

// The next step, and the one after it a while later; the run lives as long
// as a step is pending.
void Next(const std::shared_ptr<Run>& run) {
  if (run->next >= run->steps.size()) return;
  run->steps[run->next++]();
  QTimer::singleShot(kStepMs, &run->e, [run] { Next(run); });
}

}  // namespace

void StartClickScenario(Editor& e, const QString& pictures, int& failures) {
  auto run = std::make_shared<Run>(Run{e, pictures + QLatin1Char('/'), failures, {}, {}, 0});
  Run& r = *run;
  const int object = PageOf(ResourceKind::Object), script = PageOf(ResourceKind::Script),
            sound = PageOf(ResourceKind::Sound);
  r.steps = {
      [&r] { r.Check(r.x.Works(), "the X server takes injected input"); },
      // Ctrl+F1 over the pane: the ribbon goes, and comes back.
      [&r] {
        r.x.Click(r.Centre(r.e.pane));
        r.x.Chord({kControl, kF1});
      },
      [&r] {
        r.Check(r.e.ribbon.minimized, "Ctrl+F1 in the main window minimises the ribbon");
        r.Shot("xvfb_ctrl_f1.png");
        r.x.Chord({kControl, kF1});
      },
      [&r] { r.Check(!r.e.ribbon.minimized, "Ctrl+F1 again restores it"); },
      // The calculator console, then the ribbon and the outlook bar.
      [&r] { r.x.Click(r.Tab(r.e.ribbon, 2)); },
      [&r] { r.x.Click(r.Centre(r.e.calcToggle)); },
      [&r] {
        r.Check(r.e.IsCalculatorShown(), "the Tools tab's toggle shows the calculator");
        r.x.Click(r.Centre(r.e.calc));
        r.x.Type(QStringLiteral("5-2\n"));
      },
      [&r] {
        r.Check(r.e.calc.GetText().endsWith(QStringLiteral("3 0x3\n")), "the console takes a click and keys");
        r.x.Click(r.Tab(r.e.ribbon, 0));
      },
      [&r, sound] {
        r.Check(r.e.ribbon.GetTab() == 0, "then a click on a ribbon tab reaches the ribbon");
        r.x.Click(r.Row(r.e.look, sound));
      },
      [&r, sound] {
        r.Check(r.e.pane.GetPage() == sound, "and one on the outlook bar reaches it");
        r.Shot("xvfb_calculator.png");
        r.x.Click(r.Tab(r.e.ribbon, 1));
      },
      // An object made on the Create tab opens its window.
      [&r, object] { r.x.Click(r.Centre(r.e.createButtons[std::size_t(object)])); },
      [&r] {
        ObjectView* v = r.Modal<ObjectView>();
        r.Check(v, "a new object opens its window");
        if (!v) return;
        r.x.Click(r.Centre(v->Pane(0).editor));
        r.x.Type(QStringLiteral("x=1;"));
        r.x.Click(r.Row(v->outlook, 1));
      },
      [&r] {
        ObjectView* v = r.Modal<ObjectView>();
        if (!v) return;
        r.Check(v->GetPage() == 1,
                "after a click in the Create text, a click on Run reaches the outlook bar");
        r.Check(v->Pane(0).editor.GetText() == QStringLiteral("x=1;"), "the Create text took the keys");
        r.x.Click(r.Centre(v->Pane(1).editor));
        r.x.Type(QStringLiteral("x=2;"));
        r.Shot("xvfb_object.png");
        r.x.Click(r.Centre(v->save));
      },
      [&r, script] {
        r.Check(!r.Modal<ObjectView>(), "then Save reaches its button and ends the window");
        r.x.Click(r.Centre(r.e.createButtons[std::size_t(script)]));
      },
      [&r] {
        ScriptView* v = r.Modal<ScriptView>();
        r.Check(v, "a new script opens its window");
        if (!v) return;
        r.x.Click(r.Centre(v->pane.editor));
        r.x.Type(QStringLiteral("x=3;"));
        r.Shot("xvfb_script.png");
        r.x.Click(r.Centre(v->save));
      },
      [&r] {
        r.Check(!r.Modal<ScriptView>(), "after a click in the script's text, Save reaches its button");
        r.x.Click(r.Tab(r.e.ribbon, 0));
      },
      [&r] {
        r.Check(r.e.ribbon.GetTab() == 0, "and the main window's ribbon takes the next click");
        r.e.SetModified(false);
        r.e.Close();
      },
  };
  QTimer::singleShot(1500, &e, [run] { Next(run); });
}

}  // namespace ORV::testing
