// bench_codeeditor: the code editor beside Qt's own plain-text editor
// (QPlainTextEdit) and QScintilla on the same operations, in one process on
// the offscreen platform, each editor rendered into an image after every
// step: loading a 1 MB script of 30,000 lines with the first screen painted;
// typing 1,000 characters in its middle; paging from the top to the end;
// select all, delete, undo. Keys arrive as Qt key events, so every editor
// runs its own key handling. Prints milliseconds and the ratios ours /
// QPlainTextEdit and ours / QScintilla, each the best of three runs (the
// raster engine hands large fills to threads, whose hand-over time depends
// on how busy the machine is).
// Targets: every ratio at or below 1.0; under 2 ms per typed character with
// its paint.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CodeEditor.h"

namespace {

constexpr int kLines = 30000;
constexpr int kTyped = 1000;
const QSize kView(800, 600);

// About 1 MB of script: functions of nested blocks, calls, strings, numbers
// and comments, 30,000 lines.
QString Script() {
  QString s;
  s.reserve(1100000);
  int line = 0;
  for (int f = 0; line < kLines; f++) {
    const QString body[] = {
        QStringLiteral("// function %1: moves the sprite along its path, step by step").arg(f),
        QStringLiteral("function move_sprite_%1(sprite, dx, dy) {").arg(f),
        QStringLiteral("\tvar x = sprite.x + dx * %1;").arg(f % 17),
        QStringLiteral("\tvar y = sprite.y + dy * %1; /* the vertical step */").arg(f % 13),
        QStringLiteral("\tif (x > 640 || x < 0) { x = wrap(x, 640); sprite.flip(); }"),
        QStringLiteral("\twhile (y > 480) {"),
        QStringLiteral("\t\ty = y - 480; message(\"wrapped at line %1\", y);").arg(line),
        QStringLiteral("\t}"),
        QStringLiteral("\tsprite.set_position(x, y); return [x, y, %1];").arg(f),
        QStringLiteral("}"),
        QString(),
    };
    for (const QString& b : body) {
      if (line++ >= kLines) break;
      s += b;
      s += QLatin1Char('\n');
    }
  }
  s.chop(1);
  return s;
}

// One editor under test: the widget, how to load it and where its caret is.
struct Subject {
  const char* name;
  QWidget* widget;
  std::function<void(const QString&)> load;
  std::function<void(int line)> gotoLine;
  std::function<int()> caretLine;
};

struct Result {
  double load = 0, type = 0, page = 0, selectDelete = 0;
  int pages = 0;
};

void Render(QWidget* w, QImage& img) { w->render(&img); }

void SendKey(QWidget* w, int key, Qt::KeyboardModifiers mods = {}, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(w, &release);
}

double Ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

Result RunOnce(Subject& s, const QString& script) {
  Result r;
  QImage img(kView, QImage::Format_ARGB32_Premultiplied);
  QWidget* w = s.widget;
  w->resize(kView);
  w->show();
  w->setFocus();
  QApplication::processEvents();

  QElapsedTimer t;
  t.start();
  s.load(script);
  Render(w, img);
  r.load = Ms(t);

  s.gotoLine(kLines / 2);
  Render(w, img);
  const QString typed = QStringLiteral("value_1 = call(a, b); ");
  t.restart();
  for (int i = 0; i < kTyped; i++) {
    const QChar c = typed[i % typed.size()];
    SendKey(w, c.toUpper().unicode(), {}, QString(c));
    Render(w, img);
  }
  r.type = Ms(t);

  s.gotoLine(0);
  Render(w, img);
  t.restart();
  while (s.caretLine() < kLines - 1 && r.pages < kLines) {
    SendKey(w, Qt::Key_PageDown);
    Render(w, img);
    r.pages++;
  }
  r.page = Ms(t);

  t.restart();
  SendKey(w, Qt::Key_A, Qt::ControlModifier);
  Render(w, img);
  SendKey(w, Qt::Key_Delete);
  Render(w, img);
  SendKey(w, Qt::Key_Z, Qt::ControlModifier);
  Render(w, img);
  r.selectDelete = Ms(t);
  w->hide();
  return r;
}

// The best of three runs, operation by operation.
Result Run(Subject& s, const QString& script) {
  Result best = RunOnce(s, script);
  for (int i = 0; i < 2; i++) {
    const Result r = RunOnce(s, script);
    best.load = std::min(best.load, r.load);
    best.type = std::min(best.type, r.type);
    best.page = std::min(best.page, r.page);
    best.selectDelete = std::min(best.selectDelete, r.selectDelete);
  }
  return best;
}

void Row(const char* op, double ours, double plain, double sci, const char* unit = "ms") {
  std::printf("%-30s %10.2f %10.2f %10.2f %s   %6.2f %6.2f\n", op, ours, plain, sci, unit, ours / plain,
              ours / sci);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString script = Script();

  Upp::CodeEditor ours;
  ours.LineNumbers(true);
  ours.SetHighlight(1);
  Subject us{"ours", &ours, [&](const QString& s) { ours.SetText(s); },
             [&](int line) { ours.PlaceCaret(ours.Text().GetPos(line)); },
             [&] { return ours.Text().GetLinePos(ours.GetCursor()); }};

  QPlainTextEdit plain;
  QFont mono(QStringLiteral("Liberation Mono"));
  mono.setPixelSize(13);
  plain.setFont(mono);
  plain.setLineWrapMode(QPlainTextEdit::NoWrap);
  Subject qt{"QPlainTextEdit", &plain, [&](const QString& s) { plain.setPlainText(s); },
             [&](int line) {
               QTextCursor c(plain.document()->findBlockByNumber(line));
               plain.setTextCursor(c);
             },
             [&] { return plain.textCursor().blockNumber(); }};

  QsciScintilla sci;
  QsciLexerCPP lexer;
  lexer.setDefaultFont(mono);
  sci.setLexer(&lexer);
  sci.setMarginLineNumbers(0, true);
  sci.setMarginWidth(0, 44);
  sci.setBraceMatching(QsciScintilla::SloppyBraceMatch);
  Subject scintilla{"QScintilla", &sci, [&](const QString& s) { sci.setText(s); },
                    [&](int line) { sci.setCursorPosition(line, 0); },
                    [&] {
                      int line = 0, index = 0;
                      sci.getCursorPosition(&line, &index);
                      return line;
                    }};

  std::printf("bench_codeeditor: %d lines, %lld bytes, view %d x %d, a render after every step\n", kLines,
              static_cast<long long>(script.toUtf8().size()), kView.width(), kView.height());
  // An argument "ours" runs only this editor (for a profiler).
  if (argc > 1 && std::string(argv[1]) == "ours") {
    const Result a = Run(us, script);
    std::printf("ours: load %.2f ms, %.3f ms a character, %.2f ms a page, select-delete-undo %.2f ms\n",
                a.load, a.type / kTyped, a.page / a.pages, a.selectDelete);
    return 0;
  }
  const Result a = Run(us, script), b = Run(qt, script), c = Run(scintilla, script);
  std::printf("%-30s %10s %10s %10s      %6s %6s\n", "operation", "ours", "QPlainText", "QScintilla", "/QPTE",
              "/QSci");
  Row("load 1 MB + first paint", a.load, b.load, c.load);
  Row("type 1000 chars, each painted", a.type, b.type, c.type);
  Row("  per character", a.type / kTyped, b.type / kTyped, c.type / kTyped);
  Row("page top to end, each painted", a.page, b.page, c.page);
  Row("select all, delete, undo", a.selectDelete, b.selectDelete, c.selectDelete);
  std::printf("pages: ours %d, QPlainTextEdit %d, QScintilla %d\n", a.pages, b.pages, c.pages);
  std::printf("target: every ratio <= 1.0; under 2 ms per typed character: %s\n",
              a.type / kTyped < 2.0 ? "met" : "NOT met");
  return 0;
}
