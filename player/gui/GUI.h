// The base of the player's GUI controls: a rectangle placed relative to an
// origin (the parent's), a value whose meaning each control gives, the
// enabled and shown flags, and the mouse and drawing operations a manager
// calls. Controls are made by scripts (GuiFunctions) and live until the
// program ends.
#pragma once

#include <cstdint>
#include <functional>

class GuiPainter;
class Input;

// Corners of a control; x2 and y2 are exclusive in hit tests.
struct GuiRect {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  float Width() const { return x2 - x1; }
  float Height() const { return y2 - y1; }
};

// A mouse position relative to the control's origin.
struct GuiPoint {
  float x = 0, y = 0;
  bool operator==(const GuiPoint&) const = default;
};

// Labels are black; skins keep their own colours (white tint).
constexpr uint32_t kGuiTextColour = 0xFF000000;
constexpr uint32_t kGuiSkinColour = 0xFFFFFFFF;

// Every control draws and measures its text through the painter given at
// construction (the default font and the skins), which must outlive it.
class GUI {
 public:
  explicit GUI(GuiPainter& painter) : painter_(painter) {}
  virtual ~GUI() = default;
  GUI(const GUI&) = delete;
  GUI& operator=(const GUI&) = delete;

  // Copies the rectangle; x2 < 0 becomes x1 + the default width and y2 < 0
  // y1 + the default height; then x2 is at least x1 and y2 at least y1.
  virtual void SetRect(GuiRect rect);
  const GuiRect& GetRect() const { return rect_; }
  float DefaultWidth() const { return defaultWidth_; }
  float DefaultHeight() const { return defaultHeight_; }

  virtual void Draw() {}
  // Called by a manager with points relative to the origin: MouseDown when a
  // press made this control current, MouseHeld in the frame of the press
  // after it, MouseUp on the release, MouseMove when the pointer moved.
  virtual void MouseDown(GuiPoint) {}
  virtual void MouseHeld(GuiPoint) {}
  virtual void MouseUp(GuiPoint) {}
  virtual void MouseMove(GuiPoint) {}
  // A manager dispatches the mouse, a tab bar updates its selected page.
  virtual void Update(const Input&) {}

  virtual int GetValue() const { return value_; }
  virtual void SetValue(int value) { value_ = value; }

  void SetEnable(bool enabled) { enabled_ = enabled; }
  bool IsEnabled() const { return enabled_; }
  // Shows and enables, or hides and disables.
  void SetShow(bool shown) { shown_ = enabled_ = shown; }
  bool IsShow() const { return shown_; }
  void SetOrigin(float x, float y) {
    originX_ = x;
    originY_ = y;
  }
  float GetOriginX() const { return originX_; }
  float GetOriginY() const { return originY_; }

  // Calls `visit` with every control this one draws and updates (a
  // manager's children, a tab bar's pages), for the cycle check.
  virtual void ForEachContained(const std::function<void(GUI*)>&) const {}

 protected:
  void SetSize(float width, float height) {
    defaultWidth_ = width;
    defaultHeight_ = height;
  }

  GuiPainter& painter_;
  GuiRect rect_;
  float defaultWidth_ = 0, defaultHeight_ = 0;
  bool enabled_ = true;
  bool shown_ = true;
  float originX_ = 0, originY_ = 0;
  int value_ = 0;
};

// Whether `target` is `root` or lies anywhere inside it.
bool GuiContains(GUI* root, const GUI* target);
