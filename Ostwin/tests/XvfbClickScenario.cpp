/*
 * Drives the editor through scripted steps with real X input and records pass or fail for each
 * check. Each scenario fills a shared Run with step lambdas. Next runs them one at a time from
 * single-shot timers on the editor, so they keep running inside any modal loop an earlier step
 * opened. A step injects clicks or keys through XInput and sets an Await condition. Next polls
 * that condition every kPollMs until it holds or kMaxWaitMs passes, then runs the following step,
 * whose Check judges the outcome. The final step closes the editor.
 */
#include "XvfbClickScenario.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ObjectView.h"
#include "ScreenGrab.h"
#include "ScriptView.h"
#include "ShownText.h"
#include "XInput.h"
#include "XWindows.h"

namespace ORV::testing {
namespace {

// These are keysyms; XInput turns them into keycodes.
constexpr std::uint32_t kControl = 0xffe3, kF1 = 0xffbe;
// The editor takes in what the server sent between the steps; a step that
// waits for something gives it up to kMaxWaitMs, as long as a loaded
// machine may take (the wait ends as soon as it holds).
constexpr int kStepMs = 150, kPollMs = 50, kMaxWaitMs = 30000;

// The scenario's steps run one after another on timers, so that they go on
// inside the modal loop an earlier step started.
struct Run {
  // The folder arrives already ending in '/', so Shot only appends a file name.
  Run(Editor& editor, QString folder, int& failed)
      : e(editor), pictures(std::move(folder)), failures(failed) {}
  Editor& e;
  QString pictures;
  // The caller's counter must outlive every pending step.
  int& failures;
  // One XInput, with its own server connection, serves the whole run.
  XInput x;
  std::vector<std::function<void()>> steps;
  std::size_t next = 0;
  // What the next step waits for (empty: nothing), and for how long so far.
  std::function<bool()> until;
  int waited = 0;

  void Await(std::function<bool()> condition) { until = std::move(condition); }
  void Check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    std::fflush(stdout);
    if (!ok) ++failures;
  }
  void Shot(const char* name) { GrabXScreen().save(pictures + QLatin1String(name)); }
  // The point is in global screen coordinates because XInput injects at screen points.
  QPoint Centre(const QWidget& w) const { return w.mapToGlobal(w.rect().center()); }
  QPoint Tab(GUI_EX::Ribbon& r, int tab) const {
    // The label rectangle is in tab-bar coordinates, so it is mapped from the tab bar.
    return r.tabBar.mapToGlobal(r.tabBar.tabs.at(std::size_t(tab)).label.rect.center());
  }
  QPoint Row(GUI_EX::OutLook& look, int row) const {
    // The point is 40 pixels into the row and 16 down from its top. Row 2, for example, lies at y
    // = 2 * kRowHeight + 16 below the view's top-left.
    return look.mapToGlobal(look.GetView().topLeft() + QPoint(40, GUI_EX::OutLook::kRowHeight * row + 16));
  }
  template <class View>
  View* Modal() const {
    // The result is null when no modal is open or it is of another type.
    return dynamic_cast<View*>(QApplication::activeModalWidget());
  }
  template <class View>
  bool ActiveModal() const {
    View* v = Modal<View>();
    // The window must also be active, or the injected keys would go elsewhere.
    return v && v->isActiveWindow();
  }
  bool RibbonAt(int tab) const { return e.ribbon.GetTab() == tab; }
  // The ribbon counts as settled once it has no time callback pending.
  bool RibbonStill() const { return !e.ribbon.ExistsTimeCallback(); }
};

// The next step once what the last one waits for holds (or its time is
// up), then the one after it; the run lives as long as a step is pending.
void Next(const std::shared_ptr<Run>& run) {
  // On a timeout the wait gives up after 600 polls of 50 ms and the run moves on. The next step's
  // Check then records the failure.
  if (run->until && !run->until() && run->waited < kMaxWaitMs) {
    run->waited += kPollMs;
    // The lambda's copy of `run` keeps it alive across the wait. Parenting the timer to the editor
    // drops it if the editor goes away.
    QTimer::singleShot(kPollMs, &run->e, [run] { Next(run); });
    return;
  }
  run->until = nullptr;
  run->waited = 0;
  // When the last step has run, no timer holds `run` any more, so the Run is destroyed.
  if (run->next >= run->steps.size()) return;
  // `next` advances before the step runs, so a step that opens a modal loop does not run again
  // when the nested timer fires.
  run->steps[run->next++]();
  // The kStepMs delay lets the editor take in the events the step injected before the condition is
  // first polled.
  QTimer::singleShot(kStepMs, &run->e, [run] { Next(run); });
}

}  // namespace

void StartClickScenario(Editor& e, const QString& pictures, int& failures) {
  // The steps capture `r` by reference rather than `run`. If they held `run`, the Run would own a
  // pointer to itself and never be freed.
  auto run = std::make_shared<Run>(e, pictures + QLatin1Char('/'), failures);
  Run& r = *run;
  const std::size_t object = std::size_t(PageOf(ResourceKind::Object)),
                    script = std::size_t(PageOf(ResourceKind::Script));
  const int sound = PageOf(ResourceKind::Sound);
  r.steps = {
      [&r] {
        r.Check(r.x.Works(), "the X server takes injected input");
        // The first step waits for the main window to be active before any input is sent.
        r.Await([&r] { return r.e.isActiveWindow(); });
      },
      // Ctrl+F1 over the pane: the ribbon goes, and comes back.
      [&r] {
        // The click on the pane gives the main window the keyboard before the chord.
        r.x.Click(r.Centre(r.e.pane));
        r.x.Chord({kControl, kF1});
        r.Await([&r] { return r.e.ribbon.minimized && r.RibbonStill(); });
      },
      [&r] {
        r.Check(r.e.ribbon.minimized, "Ctrl+F1 in the main window minimises the ribbon");
        r.Shot("xvfb_ctrl_f1.png");
        r.x.Chord({kControl, kF1});
        r.Await([&r] { return !r.e.ribbon.minimized && r.RibbonStill(); });
      },
      [&r] {
        r.Check(!r.e.ribbon.minimized, "Ctrl+F1 again restores it");
        // The calculator console, then the ribbon and the outlook bar.
        r.x.Click(r.Tab(r.e.ribbon, 2));
        r.Await([&r] { return r.RibbonAt(2); });
      },
      [&r] {
        r.x.Click(r.Centre(r.e.calcToggle));
        r.Await([&r] { return r.e.IsCalculatorShown(); });
      },
      [&r] {
        r.Check(r.e.IsCalculatorShown(), "the Tools tab's toggle shows the calculator");
        r.x.Click(r.Centre(r.e.calc));
        r.x.Type(QStringLiteral("5-2\n"));
        // The console answers 5-2 with the result in decimal and hex: "3 0x3".
        r.Await([&r] { return r.e.calc.GetText().endsWith(QStringLiteral("3 0x3\n")); });
      },
      [&r] {
        r.Check(r.e.calc.GetText().endsWith(QStringLiteral("3 0x3\n")), "the console takes a click and keys");
        r.x.Click(r.Tab(r.e.ribbon, 0));
        r.Await([&r] { return r.RibbonAt(0); });
      },
      [&r, sound] {
        r.Check(r.RibbonAt(0), "then a click on a ribbon tab reaches the ribbon");
        r.x.Click(r.Row(r.e.look, sound));
        r.Await([&r, sound] { return r.e.pane.GetPage() == sound; });
      },
      [&r, sound] {
        r.Check(r.e.pane.GetPage() == sound, "and one on the outlook bar reaches it");
        r.Shot("xvfb_calculator.png");
        r.x.Click(r.Tab(r.e.ribbon, 1));
        r.Await([&r] { return r.RibbonAt(1); });
      },
      // An object made on the Create tab opens its window.
      [&r, object] {
        // This click assumes the Create tab, chosen in the previous step, is showing.
        r.x.Click(r.Centre(r.e.createButtons[object]));
        r.Await([&r] { return r.ActiveModal<ObjectView>(); });
      },
      [&r] {
        ObjectView* v = r.Modal<ObjectView>();
        r.Check(v, "a new object opens its window");
        if (!v) return;
        r.x.Click(r.Centre(v->Pane(0).editor));
        r.x.Type(QStringLiteral("x=1;"));
        r.x.Click(r.Row(v->outlook, 1));
        r.Await([v] { return v->GetPage() == 1; });
      },
      [&r] {
        ObjectView* v = r.Modal<ObjectView>();
        if (!v) return;
        r.Check(v->GetPage() == 1,
                "after a click in the Create text, a click on Run reaches the outlook bar");
        r.Check(v->Pane(0).editor.GetText() == QStringLiteral("x=1;"), "the Create text took the keys");
        r.x.Click(r.Centre(v->Pane(1).editor));
        r.x.Type(QStringLiteral("x=2;"));
        r.Await([v] { return v->Pane(1).editor.GetText() == QStringLiteral("x=2;"); });
      },
      [&r] {
        ObjectView* v = r.Modal<ObjectView>();
        if (!v) return;
        r.Shot("xvfb_object.png");
        r.x.Click(r.Centre(v->save));
        r.Await([&r] { return !r.Modal<ObjectView>(); });
      },
      [&r, script] {
        r.Check(!r.Modal<ObjectView>(), "then Save reaches its button and ends the window");
        r.x.Click(r.Centre(r.e.createButtons[script]));
        r.Await([&r] { return r.ActiveModal<ScriptView>(); });
      },
      [&r] {
        ScriptView* v = r.Modal<ScriptView>();
        r.Check(v, "a new script opens its window");
        if (!v) return;
        r.x.Click(r.Centre(v->pane.editor));
        r.x.Type(QStringLiteral("x=3;"));
        r.Await([v] { return v->pane.editor.GetText() == QStringLiteral("x=3;"); });
      },
      [&r] {
        ScriptView* v = r.Modal<ScriptView>();
        if (!v) return;
        r.Shot("xvfb_script.png");
        r.x.Click(r.Centre(v->save));
        r.Await([&r] { return !r.Modal<ScriptView>(); });
      },
      [&r] {
        r.Check(!r.Modal<ScriptView>(), "after a click in the script's text, Save reaches its button");
        r.x.Click(r.Tab(r.e.ribbon, 0));
        r.Await([&r] { return r.RibbonAt(0); });
      },
      [&r] {
        r.Check(r.RibbonAt(0), "and the main window's ribbon takes the next click");
        // Clearing the modified flag before Close follows the edits the steps made.
        r.e.SetModified(false);
        r.e.Close();
      },
  };
  QTimer::singleShot(1000, &e, [run] { Next(run); });
}

void StartLongNameScenario(Editor& e, const ProjectModel& project, const QString& pictures, int& failures) {
  auto run = std::make_shared<Run>(e, pictures + QLatin1Char('/'), failures);
  Run& r = *run;
  const int object = PageOf(ResourceKind::Object);
  // The name is shared through a pointer, so the lambdas copy the pointer and not a string of
  // mebibytes. With no object the name is empty: `shown` then never matches, and the last check
  // fails.
  const auto name = std::make_shared<const std::string>(
      project.Objects().empty() ? std::string() : project.Objects()[0].name);
  // The object's window as the X server shows it: its title begins with the
  // name.
  const auto shown = [name] {
    // Matching the title uses only the name's first 40 bytes.
    const QString start = QString::fromStdString(name->substr(0, 40));
    for (const XWindow& w : MappedXWindows())
      if (!start.isEmpty() && w.title.startsWith(start)) return std::optional<XWindow>(w);
    return std::optional<XWindow>();
  };
  r.steps = {
      [&r] {
        r.Check(r.x.Works(), "the X server takes injected input");
        r.Await([&r] { return r.e.isActiveWindow(); });
      },
      [&r, object] {
        r.x.Click(r.Row(r.e.look, object));
        r.Await([&r, object] { return r.e.pane.GetPage() == object; });
      },
      [&r, object] {
        GUI_EX::ListView& list = r.e.pane.List(object);
        const QRect item = list.ItemRect(0);
        // The point is the item's position in view coordinates, shifted by the view's top-left,
        // and then mapped to the screen.
        r.x.DoubleClick(list.mapToGlobal(list.GetView().topLeft() + item.topLeft() +
                                         QPoint(item.width() / 2, item.width() / 2)));
        r.Await([&r] { return r.ActiveModal<ObjectView>(); });
      },
      [&r, shown] {
        r.Check(r.Modal<ObjectView>(), "a double-click on the object opens its window");
        // Each poll opens a new X connection through MappedXWindows.
        r.Await([shown] { return shown().has_value(); });
      },
      [&r, shown] {
        const std::optional<XWindow> window = shown();
        r.Check(window.has_value(), "the X server shows the window titled with the name's start");
        // titleBytes is the whole title's length on the server, not just the kilobyte that was
        // read.
        r.Check(window && window->titleBytes <= std::size_t(GUI_EX::kWidestLine) + 1,
                "no more of the name than a line shows");
        r.Shot("xvfb_long_name.png");
        if (ObjectView* v = r.Modal<ObjectView>()) r.x.Click(r.Centre(v->save));
        r.Await([&r] { return !r.Modal<ObjectView>(); });
      },
      [&r, &project, name] {
        r.Check(!r.Modal<ObjectView>(), "Save ends the window");
        // The check compares the full stored name with the copy taken at the start.
        r.Check(!project.Objects().empty() && project.Objects()[0].name == *name, "the name is kept whole");
        r.e.SetModified(false);
        r.e.Close();
      },
  };
  QTimer::singleShot(1000, &e, [run] { Next(run); });
}

}  // namespace ORV::testing
