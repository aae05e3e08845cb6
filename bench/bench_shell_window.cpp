// The peer of bench_shell's start-up: a bare Qt Widgets main window, placed
// on the work area and maximised as the editor's window is, which writes
// "painted" and ends once its first paint is on the screen.
#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include "FirstPaintExit.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  ORV::FirstPaintExit exitAfterPaint;
  window.installEventFilter(&exitAfterPaint);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    window.setGeometry(screen->availableGeometry());
  window.showMaximized();
  return QApplication::exec();
}
