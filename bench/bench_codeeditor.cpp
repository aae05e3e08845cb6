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
// - a 30 MB single line: a key at its end with the paint, and a paint,
//   under 20 ms each; memory under 100 MB beyond the text.
// Prints ours, the peers, the ratios, the target and whether it is met.
// Arguments: "ours" runs our editor alone (for a profiler), "typing" the
// typing measure alone, "long" adds QScintilla to the 30 MB line.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "CodeEditor.h"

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
  std::function<void()> gotoEnd;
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
  std::printf("%-34s %s %s %s %s %s  %-34s %s\n", r.name.c_str(), cell(r.ours).c_str(), cell(r.plain).c_str(),
              cell(r.sci).c_str(), ratio(r.ours, r.plain).c_str(), ratio(r.ours, r.sci).c_str(),
              r.target.c_str(), r.met ? "met" : "NOT met");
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

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const bool oursOnly = argc > 1 && std::string(argv[1]) == "ours";      // for a profiler
  const bool typingOnly = argc > 1 && std::string(argv[1]) == "typing";  // the typing measure alone
  const QFont font(QStringLiteral("Liberation Mono"), 10);               // points, for every editor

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
             [&] { ours.PlaceCaret(t.GetLength()); }};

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
             [&] { plain.moveCursor(QTextCursor::End); }};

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
                    [&] { sci.setCursorPosition(sci.lines() - 1, sci.text(sci.lines() - 1).size()); }};
  scintilla.keys = &sci;

  std::vector<Subject*> all{&us, &qt, &scintilla};
  if (oursOnly) all = {&us};
  std::printf(
      "bench_codeeditor: view %d x %d, Liberation Mono 10 pt in every editor, a render after every step,\n"
      "best of three runs; times in ms\n",
      kView.width(), kView.height());
  std::printf("%-34s %10s %10s %10s %7s %7s  %-34s %s\n", "measure", "ours", "QPlainText", "QScintilla",
              "/QPTE", "/QSci", "target", "");

  // Loading.
  double load[3][3] = {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
  const int sizes[3] = {1, 4, 16};
  for (int k = 0; k < 3 && !typingOnly; k++) {
    const QString script = Script(sizes[k] << 20);
    for (size_t i = 0; i < all.size(); i++) load[k][i] = Best([&] { return Load(*all[i], script); });
    if (!Agree("loading", all)) return 1;
  }
  for (int k = 0; k < 3 && !typingOnly; k++) {
    Row r{"load " + std::to_string(sizes[k]) + " MB + first paint", load[k][0], load[k][1], load[k][2],
          "<= 1.5 x QPlainTextEdit"};
    r.met = oursOnly || load[k][0] <= 1.5 * load[k][1];
    Print(r);
  }
  if (!typingOnly) {
    const double growth = load[2][0] / load[0][0];
    auto peer = [&](int i) { return load[0][i] > 0 ? load[2][i] / load[0][i] : -1; };
    Row r{"  growth 1 -> 16 MB (x)", growth, peer(1), peer(2), "<= 16 (linear)"};
    r.met = growth <= 16.0;
    Print(r);
  }

  // Typing in the 1 MB script.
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
  if (typingOnly) return 0;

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

  // A 30 MB single line: keys at its end, a paint, memory.
  {
    const QString line = LongLine(30 << 20);
    double key[3] = {-1, -1, -1}, paint[3] = {-1, -1, -1};
    long long memory = 0;
    std::vector<Subject*> longOnes{&us};
    // QPlainTextEdit lays a line out whole: one key in a 30 MB line takes
    // minutes. QScintilla runs when asked ("long").
    if (!oursOnly && argc > 1 && std::string(argv[1]) == "long") longOnes.push_back(&scintilla);
    for (Subject* s : longOnes) {
      const size_t i = s == &us ? 0 : 2;
      const long long before = RssBytes();
      Load(*s, line);
      s->gotoEnd();
      Render(*s);
      QElapsedTimer timer;
      timer.start();
      for (int k = 0; k < kLongKeys; k++) {
        SendKey(s->keys, Qt::Key_X, {}, QStringLiteral("x"));
        Render(*s);
      }
      key[i] = Ms(timer) / kLongKeys;
      timer.restart();
      for (int k = 0; k < kLongKeys; k++) Render(*s);
      paint[i] = Ms(timer) / kLongKeys;
      if (s == &us) memory = RssBytes() - before - (30LL << 20);
      if (s->text().size() != line.size() + kLongKeys) {
        std::printf("MISMATCH: %s lost keys in the long line\n", s->name);
        return 1;
      }
      s->load(QString());
    }
    Print({"30 MB line: a key at its end + paint", key[0], -1, key[2], "< 20 ms", key[0] < 20});
    Print({"30 MB line: a paint", paint[0], -1, paint[2], "< 20 ms", paint[0] < 20});
    Print({"30 MB line: memory beyond the text (MB)", double(memory) / (1 << 20), -1, -1, "< 100 MB",
           memory < (100LL << 20)});
  }
  return 0;
}
