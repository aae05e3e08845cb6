#pragma once
// Test helper: LogCtrl, a control that writes every mouse, key and focus
// call it gets (and every child mouse event that passes it) into a log it
// shares with its siblings. The log belongs to the test; controls hold a
// pointer to it.
#include <QString>
#include <string>
#include <vector>

#include "Ctrl.h"

namespace kittest {

using Log = std::vector<std::string>;

inline std::string Pt(QPoint p) { return "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")"; }

// The left-button lines a control logged about itself ("leaf:LeftDown(5,5)").
inline Log Clicks(const Log& log) {
  Log out;
  for (const std::string& s : log)
    if (s.find(":Left") != std::string::npos) out.push_back(s);
  return out;
}

class LogCtrl : public Upp::Ctrl {
 public:
  LogCtrl(std::string name, Log& log) : name_(std::move(name)), log_(&log) {}

  bool log_cursor = false;  // CURSORIMAGE queries are noise in most tables
  bool log_moves = true;
  Upp::dword take_key = 0;     // Key answers true for this code
  Upp::dword take_hotkey = 0;  // HotKey answers true for this code
  bool capture_on_down = false;

  void Say(const std::string& s) { log_->push_back(name_ + ":" + s); }

  void LeftDown(QPoint p, Upp::dword) override {
    Say("LeftDown" + Pt(p));
    if (capture_on_down) SetCapture();
  }
  void LeftUp(QPoint p, Upp::dword) override { Say("LeftUp" + Pt(p)); }
  void LeftDouble(QPoint p, Upp::dword) override { Say("LeftDouble" + Pt(p)); }
  void LeftTriple(QPoint p, Upp::dword) override { Say("LeftTriple" + Pt(p)); }
  void LeftRepeat(QPoint p, Upp::dword) override { Say("LeftRepeat" + Pt(p)); }
  void LeftDrag(QPoint p, Upp::dword) override { Say("LeftDrag" + Pt(p)); }
  void LeftHold(QPoint p, Upp::dword) override { Say("LeftHold" + Pt(p)); }
  void RightDown(QPoint p, Upp::dword) override { Say("RightDown" + Pt(p)); }
  void RightUp(QPoint p, Upp::dword) override { Say("RightUp" + Pt(p)); }
  void RightDouble(QPoint p, Upp::dword) override { Say("RightDouble" + Pt(p)); }
  void MiddleDown(QPoint p, Upp::dword) override { Say("MiddleDown" + Pt(p)); }
  void MiddleUp(QPoint p, Upp::dword) override { Say("MiddleUp" + Pt(p)); }
  void MouseMove(QPoint p, Upp::dword) override {
    if (log_moves) Say("MouseMove" + Pt(p));
  }
  void MouseEnter(QPoint p, Upp::dword) override { Say("MouseEnter" + Pt(p)); }
  void MouseLeave() override { Say("MouseLeave"); }
  void MouseWheel(QPoint p, int zdelta, Upp::dword) override {
    Say("MouseWheel" + Pt(p) + std::to_string(zdelta));
  }
  QCursor CursorImage(QPoint p, Upp::dword keyflags) override {
    if (log_cursor) Say("CursorImage" + Pt(p));
    return Ctrl::CursorImage(p, keyflags);
  }
  void ChildMouseEvent(Ctrl* child, int event, QPoint p, int zdelta, Upp::dword keyflags) override {
    if ((event != CURSORIMAGE || log_cursor) && (event != MOUSEMOVE || log_moves)) {
      auto* c = dynamic_cast<LogCtrl*>(child);
      Say("child(" + (c ? c->name_ : std::string("?")) + "," + std::to_string(event) + "," + Pt(p) +
          (zdelta ? "," + std::to_string(zdelta) : std::string()) + ")");
    }
    Ctrl::ChildMouseEvent(child, event, p, zdelta, keyflags);
  }
  bool Key(Upp::dword key, int) override {
    Say("Key" + std::to_string(key));
    return key == take_key;
  }
  bool HotKey(Upp::dword key) override {
    Say("HotKey" + std::to_string(key));
    return key == take_hotkey || Ctrl::HotKey(key);
  }
  void CancelMode() override { Say(HasCapture() ? "CancelMode(captured)" : "CancelMode"); }
  void GotFocus() override { Say("GotFocus"); }
  void LostFocus() override { Say("LostFocus"); }

 private:
  std::string name_;
  Log* log_;
};

}  // namespace kittest
