// bench_codeeditor: the code editor beside Qt's own plain-text editor
// (QPlainTextEdit) and QScintilla on the same operations, in one process on
// the offscreen platform, each editor rendered into an image after every
// step, all three with the same font at the same point size. Keys arrive as
// Qt key events, so every editor runs its own key handling, and the texts
// the editors hold afterwards are compared before any time is printed.
//
// Measures (each the best of three runs):
// - load 1, 4 and 16 MB of script with the first screen painted: growth no
//   worse than linear, within 1.5 x of QPlainTextEdit;
// - typing in the middle of the 1 MB script, a Return every 30 characters,
//   each key painted: per key at most QPlainTextEdit's and QScintilla's;
// - Tab over 16,000 selected lines, and its undo: under 50 ms each
//   (QPlainTextEdit has no block indentation: Tab replaces the selection);
// - a 30 MB single line: keys at its start, in its middle and at its end,
//   each with the paint, and a paint, under 20 ms each; memory under 100 MB
//   beyond the text.
// Prints ours, the peers, the ratios, the target and whether it is met;
// a missed target prints MISSED and fails the run (exit status 1).
// Arguments: "ours" runs our editor alone (for a profiler), "typing" the
// typing measure alone, "line" the 30 MB line alone (ours), "long" adds
// QScintilla to the 30 MB line; "xvfb" types into the 30 MB line of the
// editor as a real window on a private Xvfb, keys from the X server, each
// timed to the end of the paint that shows it ("window" does so on the
// server DISPLAY names).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTextBlock>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "CodeEditor.h"
#include "XInput.h"
#include "XvfbServer.h"

namespace {

const QSize kView(800, 600);
constexpr int kTyped = 600;
constexpr int kReturnEvery = 30;
constexpr int kBlockLines = 16000;
constexpr int kLongKeys = 20;

// About `bytes` of script: functions of nested blocks, calls, strings,
// numbers and comments.
QString Script(int bytes) {
  QString s;
  s.reserve(bytes + 200);
  for (int f = 0; s.size() < bytes; f++) {
    const QString body[] = {
        QStringLiteral("// function %1: moves the sprite along its path, step by step").arg(f),
        QStringLiteral("function move_sprite_%1(sprite, dx, dy) {").arg(f),
        QStringLiteral("\tvar x = sprite.x + dx * %1;").arg(f % 17),
        QStringLiteral("\tvar y = sprite.y + dy * %1; /* the vertical step */").arg(f % 13),
        QStringLiteral("\tif (x > 640 || x < 0) { x = wrap(x, 640); sprite.flip(); }"),
        QStringLiteral("\twhile (y > 480) {"),
        QStringLiteral("\t\ty = y - 480; message(\"wrapped in %1\", y);").arg(f),
        QStringLiteral("\t}"),
        QStringLiteral("\tsprite.set_position(x, y); return [x, y, %1];").arg(f),
        QStringLiteral("}"),
        QStringLiteral("x"),  // every line has text: Tab indents each in every editor
    };
    for (const QString& b : body) {
      s += b;
      s += QLatin1Char('\n');
    }
  }
  s.chop(1);
  return s;
}

// One long line of data, as a generated table stored on one line.
QString LongLine(int bytes) {
  QString s;
  s.reserve(bytes + 40);
  for (int i = 0; s.size() < bytes; i++) s += QStringLiteral("item_%1 = [%2, \"v\"]; ").arg(i).arg(i % 97);
  return s;
}

// One editor under test.
struct Subject {
  const char* name;
  QWidget* widget;
  QWidget* keys;  // the widget that takes key events
  std::function<void(const QString&)> load;
  std::function<QString()> text;
  std::function<void(int line)> gotoLine;
  std::function<void(int from, int to)> selectLines;  // lines from..to-1, whole
  std::function<void(int index)> gotoIndex;           // in the first line; -1 its end
};

double Ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

void SendKey(QWidget* w, int key, Qt::KeyboardModifiers mods = {}, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(w, &release);
}

QImage& Canvas() {
  static QImage img(kView, QImage::Format_ARGB32_Premultiplied);
  return img;
}
void Render(Subject& s) { s.widget->render(&Canvas()); }

void Show(Subject& s) {
  s.widget->resize(kView);
  s.widget->show();
  s.keys->setFocus();
  QApplication::processEvents();
}

double Load(Subject& s, const QString& text) {
  Show(s);
  QElapsedTimer t;
  t.start();
  s.load(text);
  Render(s);
  return Ms(t);
}

// Types kTyped keys at the start of the middle line, a Return every 30.
double Type(Subject& s, int middle) {
  s.gotoLine(middle);
  Render(s);
  const QString typed = QStringLiteral("total_count=total_count+17;");
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < kTyped; i++) {
    if (i % kReturnEvery == kReturnEvery - 1) {
      SendKey(s.keys, Qt::Key_Return, {}, QStringLiteral("\r"));
    } else {
      const QChar c = typed[i % typed.size()];
      SendKey(s.keys, c.toUpper().unicode(), {}, QString(c));
    }
    Render(s);
  }
  return Ms(t) / kTyped;
}

long long RssBytes() {
  QFile f(QStringLiteral("/proc/self/statm"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> v = f.readAll().split(' ');
  return v.size() > 1 ? v[1].toLongLong() * 4096 : 0;
}

struct Row {
  std::string name;
  double ours = -1, plain = -1, sci = -1;  // -1: not measured
  std::string target;
  bool met = false;
};

// Targets missed so far: the bench fails when any is.
int missed = 0;

void Print(const Row& r) {
  auto cell = [](double v) {
    char b[32];
    if (v < 0)
      std::snprintf(b, sizeof b, "%10s", "n/a");
    else
      std::snprintf(b, sizeof b, "%10.2f", v);
    return std::string(b);
  };
  auto ratio = [](double a, double b) {
    char r[32];
    if (a < 0 || b <= 0)
      std::snprintf(r, sizeof r, "%7s", "-");
    else
      std::snprintf(r, sizeof r, "%7.2f", a / b);
    return std::string(r);
  };
  std::printf("%-42s %s %s %s %s %s  %-24s %s\n", r.name.c_str(), cell(r.ours).c_str(), cell(r.plain).c_str(),
              cell(r.sci).c_str(), ratio(r.ours, r.plain).c_str(), ratio(r.ours, r.sci).c_str(),
              r.target.c_str(), r.met ? "met" : "NOT met");
  if (!r.met) {
    std::printf("MISSED: %s (%s)\n", r.name.c_str(), r.target.c_str());
    ++missed;
  }
}

// Lines without trailing blanks, for comparing texts across editors that
// differ only in how they treat blanks at a line's end.
QString Normal(QString s) {
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return s;
}

bool Agree(const char* what, const std::vector<Subject*>& subjects) {
  const QString first = Normal(subjects[0]->text());
  bool same = true;
  for (size_t i = 1; i < subjects.size(); i++) {
    if (Normal(subjects[i]->text()) != first) {
      std::printf("MISMATCH after %s: %s and %s hold different texts\n", what, subjects[0]->name,
                  subjects[i]->name);
      same = false;
    }
  }
  return same;
}

template <typename F>
double Best(F run) {
  double best = run();
  for (int i = 0; i < 2; i++) best = std::min(best, run());
  return best;
}

// Each key's time in the real window: from the key event's arrival in the
// program to the end of the editor's next paint (the paint that shows it).
class KeyToPaint : public QObject {
 public:
  explicit KeyToPaint(QWidget& editor) : editor_(editor) {
    editor.installEventFilter(this);
    clock_.start();
  }
  // Waits (at most 10 s) for the paint after a key; its time in ms, -1 when
  // none came.
  double Wait() {
    QElapsedTimer waited;
    waited.start();
    while (shownAt_ < 0 && waited.elapsed() < 10000)
      QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const double ms = shownAt_ < 0 || keyAt_ < 0 ? -1 : double(shownAt_ - keyAt_) / 1e6;
    keyAt_ = shownAt_ = -1;
    return ms;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != &editor_) return false;
    if (e->type() == QEvent::KeyPress && keyAt_ < 0) keyAt_ = clock_.nsecsElapsed();
    if (e->type() == QEvent::Paint && keyAt_ >= 0 && shownAt_ < 0) {
      // The paint itself, then its end.
      static_cast<QObject&>(editor_).event(e);
      shownAt_ = clock_.nsecsElapsed();
      return true;
    }
    return false;
  }

 private:
  QWidget& editor_;
  QElapsedTimer clock_;
  qint64 keyAt_ = -1, shownAt_ = -1;
};

// "window": the editor as a window of its own on the X server that DISPLAY
// names, holding the 30 MB line; the keys come from the server (XTEST): 'x'
// typed kLongKeys times after Ctrl+Home, in the middle of the line (the
// caret placed there by the program) and after Ctrl+End.
int WindowRun(const QFont& font) {
  Upp::CodeEditor editor;
  editor.LineNumbers(true);
  editor.SetHighlight(1);
  editor.SetFont(font);
  editor.resize(kView);
  editor.show();
  editor.activateWindow();
  QElapsedTimer up;
  up.start();
  while (!editor.isActiveWindow() && up.elapsed() < 5000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  const QString line = LongLine(30 << 20);
  editor.SetText(line);
  ORV::testing::XInput input;
  if (!input.Works()) {
    std::printf("MISSED: the X server has no XTEST for the keys\n");
    return 1;
  }
  KeyToPaint probe(editor);
  constexpr std::uint32_t kControl = 0xffe3, kHome = 0xff50, kEnd = 0xff57;
  const struct {
    const char* where;
    std::function<void()> go;
  } places[] = {{"start",
                 [&] {
                   input.Chord({kControl, kHome});
                 }},
                {"middle", [&] { editor.PlaceCaret(int(line.size() / 2)); }},
                {"end", [&] {
                   input.Chord({kControl, kEnd});
                 }}};
  std::printf("bench_codeeditor window: a key from the X server to the end of its paint, 30 MB line; ms\n");
  for (const auto& p : places) {
    p.go();
    probe.Wait();  // the caret's own paint
    std::vector<double> times;
    for (int k = 0; k < kLongKeys; k++) {
      input.Chord({'x'});
      times.push_back(probe.Wait());
    }
    std::sort(times.begin(), times.end());
    const double worst = times.back();
    Print({std::string("window: a key at the line's ") + p.where + ", median", times[times.size() / 2], -1,
           -1, "< 20 ms", times.front() >= 0 && times[times.size() / 2] < 20});
    // The worst key is shown, not judged: on a loaded machine one key in
    // twenty may wait for the processor.
    Print({std::string("window: a key at the line's ") + p.where + ", worst", worst, -1, -1, "(shown only)",
           times.front() >= 0});
  }
  QString expected = line;
  const QString keys = QStringLiteral("x").repeated(kLongKeys);
  expected.insert(0, keys);
  expected.insert(line.size() / 2, keys);
  expected += keys;
  if (editor.GetText() != expected) {
    std::printf("MISMATCH: the window holds other text after the keys\n");
    return 1;
  }
  return missed == 0 ? 0 : 1;
}

// "xvfb": "window" on a private Xvfb.
int XvfbRun(const char* self) {
  const kittest::XvfbServer xvfb;
  if (!xvfb.Installed()) {
    std::printf("MISSED: no Xvfb for the window (scripts/install-deps installs it)\n");
    return 1;
  }
  if (xvfb.Display().isEmpty()) {
    std::printf("MISSED: Xvfb did not start for the window:\n%s", qPrintable(xvfb.Failure()));
    return 1;
  }
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), xvfb.Display());
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  run.setProcessEnvironment(env);
  run.setProcessChannelMode(QProcess::ForwardedChannels);
  run.start(QString::fromLocal8Bit(self), {QStringLiteral("window")});
  if (!run.waitForFinished(600000)) return 1;
  return run.exitStatus() == QProcess::NormalExit ? run.exitCode() : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "xvfb") {
    QCoreApplication app(argc, argv);
    return XvfbRun(argv[0]);
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const bool oursOnly = argc > 1 && std::string(argv[1]) == "ours";      // for a profiler
  const bool typingOnly = argc > 1 && std::string(argv[1]) == "typing";  // the typing measure alone
  const bool lineOnly = argc > 1 && std::string(argv[1]) == "line";      // the long line alone
  const QFont font(QStringLiteral("Liberation Mono"), 10);               // points, for every editor
  if (mode == "window") return WindowRun(font);

  Upp::CodeEditor ours;
  ours.LineNumbers(true);
  ours.SetHighlight(1);
  ours.SetFont(font);
  auto& t = ours.Text();
  Subject us{"ours",
             &ours,
             &ours,
             [&](const QString& s) { ours.SetText(s); },
             [&] { return ours.GetText(); },
             [&](int line) { ours.PlaceCaret(t.GetPos(line)); },
             [&](int from, int to) { ours.SetSelection(t.GetPos(from), t.GetPos(to)); },
             [&](int index) { ours.PlaceCaret(index < 0 ? t.GetLineLength(0) : index); }};

  QPlainTextEdit plain;
  plain.setFont(font);
  plain.setLineWrapMode(QPlainTextEdit::NoWrap);
  auto block = [&](int line) { return QTextCursor(plain.document()->findBlockByNumber(line)); };
  Subject qt{"QPlainTextEdit",
             &plain,
             &plain,
             [&](const QString& s) { plain.setPlainText(s); },
             [&] { return plain.toPlainText(); },
             [&](int line) { plain.setTextCursor(block(line)); },
             [&](int from, int to) {
               QTextCursor c = block(from);
               c.setPosition(block(to).position(), QTextCursor::KeepAnchor);
               plain.setTextCursor(c);
             },
             [&](int index) {
               QTextCursor c = block(0);
               c.setPosition(index < 0 ? c.block().length() - 1 : index);
               plain.setTextCursor(c);
             }};

  QsciScintilla sci;
  QsciLexerCPP lexer;
  lexer.setDefaultFont(font);
  lexer.setFont(font, -1);  // every style
  sci.setLexer(&lexer);
  sci.setMarginLineNumbers(0, true);
  sci.setMarginWidth(0, 44);
  sci.setBraceMatching(QsciScintilla::SloppyBraceMatch);
  sci.setTabWidth(4);
  sci.setIndentationsUseTabs(true);
  Subject scintilla{"QScintilla",
                    &sci,
                    sci.viewport(),
                    [&](const QString& s) { sci.setText(s); },
                    [&] { return sci.text(); },
                    [&](int line) { sci.setCursorPosition(line, 0); },
                    [&](int from, int to) { sci.setSelection(from, 0, to, 0); },
                    [&](int index) { sci.setCursorPosition(0, index < 0 ? sci.text(0).size() : index); }};
  scintilla.keys = &sci;

  std::vector<Subject*> all{&us, &qt, &scintilla};
  if (oursOnly || lineOnly) all = {&us};
  std::printf(
      "bench_codeeditor: view %d x %d, Liberation Mono 10 pt in every editor, a render after every step,\n"
      "best of three runs; times in ms\n",
      kView.width(), kView.height());
  std::printf("%-42s %10s %10s %10s %7s %7s  %-24s %s\n", "measure", "ours", "QPlainText", "QScintilla",
              "/QPTE", "/QSci", "target", "");

  // Loading.
  double load[3][3] = {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
  const int sizes[3] = {1, 4, 16};
  for (int k = 0; k < 3 && !typingOnly && !lineOnly; k++) {
    const QString script = Script(sizes[k] << 20);
    for (size_t i = 0; i < all.size(); i++) load[k][i] = Best([&] { return Load(*all[i], script); });
    if (!Agree("loading", all)) return 1;
  }
  for (int k = 0; k < 3 && !typingOnly && !lineOnly; k++) {
    Row r{"load " + std::to_string(sizes[k]) + " MB + first paint", load[k][0], load[k][1], load[k][2],
          "<= 1.5 x QPlainTextEdit"};
    r.met = oursOnly || load[k][0] <= 1.5 * load[k][1];
    Print(r);
  }
  if (!typingOnly && !lineOnly) {
    const double growth = load[2][0] / load[0][0];
    auto peer = [&](int i) { return load[0][i] > 0 ? load[2][i] / load[0][i] : -1; };
    Row r{"  growth 1 -> 16 MB (x)", growth, peer(1), peer(2), "<= 16 (linear)"};
    r.met = growth <= 16.0;
    Print(r);
  }

  // Typing in the 1 MB script, then Tab over many of its lines.
  if (!lineOnly) {
    const QString script = Script(1 << 20);
    const int lines = int(script.count(QLatin1Char('\n'))) + 1;
    double type[3] = {-1, -1, -1};
    for (size_t i = 0; i < all.size(); i++)
      type[i] = Best([&] {
        Load(*all[i], script);
        return Type(*all[i], lines / 2);
      });
    if (!Agree("typing", all)) return 1;
    {
      Row r{"type in 1 MB, a key + paint", type[0], type[1], type[2], "<= both peers"};
      r.met = oursOnly || (type[0] <= type[1] && type[0] <= type[2]);
      Print(r);
    }
    if (typingOnly) return missed == 0 ? 0 : 1;

    // Tab over 16,000 lines and its undo (QPlainTextEdit has no block indent).
    std::vector<Subject*> indenters{&us};
    if (!oursOnly) indenters.push_back(&scintilla);
    double tab[3] = {-1, -1, -1}, undo[3] = {-1, -1, -1};
    QString tabbed[3], undone[3];
    for (Subject* s : indenters) {
      const size_t i = s == &us ? 0 : 2;
      tab[i] = Best([&] {
        Load(*s, script);
        s->selectLines(1000, 1000 + kBlockLines);
        Render(*s);
        QElapsedTimer timer;
        timer.start();
        SendKey(s->keys, Qt::Key_Tab, {}, QStringLiteral("\t"));
        Render(*s);
        const double ms = Ms(timer);
        tabbed[i] = s->text();  // outside the timing
        timer.restart();
        SendKey(s->keys, Qt::Key_Z, Qt::ControlModifier);
        Render(*s);
        undo[i] = undo[i] < 0 ? Ms(timer) : std::min(undo[i], Ms(timer));
        undone[i] = s->text();
        return ms;
      });
    }
    if (!oursOnly && (Normal(tabbed[0]) != Normal(tabbed[2]) || Normal(undone[0]) != Normal(undone[2]))) {
      std::printf(
          "MISMATCH after Tab over 16,000 lines or its undo: ours and QScintilla hold different texts\n");
      return 1;
    }
    if (undone[0] != script) {
      std::printf("MISMATCH: the undo of Tab did not give the script back\n");
      return 1;
    }
    Print({"Tab over 16,000 lines + paint", tab[0], -1, tab[2], "< 50 ms", tab[0] < 50});
    Print({"  its undo + paint", undo[0], -1, undo[2], "< 50 ms", undo[0] < 50});
  }

  // A 30 MB single line: keys at its start, in its middle and at its end,
  // each with a paint; a paint; memory.
  {
    const QString line = LongLine(30 << 20);
    const struct {
      const char* where;
      int index;
    } places[] = {{"start", 0}, {"middle", int(line.size() / 2)}, {"end", -1}};
    double key[3][3] = {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}}, paint[3] = {-1, -1, -1};
    long long memory = 0;
    std::vector<Subject*> longOnes{&us};
    // QPlainTextEdit lays a line out whole: one key in a 30 MB line takes
    // minutes. QScintilla runs when asked ("long").
    if (!oursOnly && argc > 1 && std::string(argv[1]) == "long") longOnes.push_back(&scintilla);
    QString typed[3];
    for (Subject* s : longOnes) {
      const size_t i = s == &us ? 0 : 2;
      const long long before = RssBytes();
      Load(*s, line);
      Render(*s);
      for (size_t k = 0; k < 3; k++) {
        s->gotoIndex(places[k].index);
        Render(*s);
        QElapsedTimer timer;
        timer.start();
        for (int n = 0; n < kLongKeys; n++) {
          SendKey(s->keys, Qt::Key_X, {}, QStringLiteral("x"));
          Render(*s);
        }
        key[k][i] = Ms(timer) / kLongKeys;
      }
      QElapsedTimer timer;
      timer.start();
      for (int k = 0; k < kLongKeys; k++) Render(*s);
      paint[i] = Ms(timer) / kLongKeys;
      if (s == &us) memory = RssBytes() - before - (30LL << 20);
      typed[i] = s->text();
      s->load(QString());
    }
    // What every editor must hold: the keys at the three places.
    QString expected = line;
    const QString keys = QStringLiteral("x").repeated(kLongKeys);
    expected.insert(0, keys);
    expected.insert(places[1].index, keys);
    expected += keys;
    for (Subject* s : longOnes)
      if (typed[s == &us ? 0 : 2] != expected) {
        std::printf("MISMATCH: %s holds other text after the keys in the long line\n", s->name);
        return 1;
      }
    for (size_t k = 0; k < 3; k++)
      Print({std::string("30 MB line: a key at its ") + places[k].where + " + paint", key[k][0], -1,
             key[k][2], "< 20 ms", key[k][0] < 20});
    Print({"30 MB line: a paint", paint[0], -1, paint[2], "< 20 ms", paint[0] < 20});
    Print({"30 MB line: memory beyond the text (MB)", double(memory) / (1 << 20), -1, -1, "< 100 MB",
           memory < (100LL << 20)});
  }
  return missed == 0 ? 0 : 1;
}
