#pragma once
// ORV::ImagePaint: the modal image painter, the editor window of one image
// (an image item, a sprite frame or a GUI skin). A ribbon of commands
// (clipboard, import and PNG export, canvas and image size, crop, rotation,
// twenty-three effects, grid and rulers), the tool box docked on the left,
// the canvas (PaintCanvas) with scroll bars and optional rulers, a status
// bar with the canvas size, the pointer, the ink once picked and the rulers'
// zoom slider. Every
// control and key runs OnAction with a fixed command number.
//
// Ownership: built on its caller's stack for one modal run; its controls,
// frames and the canvas (which owns the edited image) are members. The
// file chooser, the message sink and the dialogs it asks through are its
// owner's and outlive it; without dialogs it runs the real ones itself.
//
// Result: Execute gives 1 only for "Save" or Yes to the close question;
// only then does the caller read GetImage (and GetSettings).
#include <QImage>
#include <QString>
#include <array>
#include <string>

#include "EditIntExt.h"
#include "LabelCtrl.h"
#include "ModalPaintDialogs.h"
#include "OptionEx.h"
#include "PaintCanvas.h"
#include "PainterSettings.h"
#include "Ribbon.h"
#include "RibbonButton.h"
#include "RibbonGroupBox.h"
#include "RibbonPaletteButton.h"
#include "Rules.h"
#include "ScrollBarsEx.h"
#include "SliderZoom.h"
#include "SplitterFrameEx.h"
#include "StatusBarEx.h"
#include "ToolView.h"
#include "TopWindowEx.h"
#include "seams/FileChooser.h"
#include "seams/MessageSink.h"

namespace ORV {

struct PainterProviders {
  FileChooser& files;
  MessageSink& messages;
  // Null: the painter's own modal dialogs.
  PAINTVIEW::PaintDialogs* dialogs = nullptr;
};

class ImagePaint : public GUI_EX::TopWindowEx {
 public:
  // Command numbers of OnAction.
  enum Command : int {
    kStatus = 100,
    kClockwise = 23,
    kAntiClockwise = 24,
    kSave = 300,
    kExit = 301,
    kRules = 302,
    kPaste = 303,
    kCut = 304,
    kCopy = 305,
    kUndo = 306,
    kRedo = 307,
    kImport = 308,
    kExport = 309,
    kResizeCanvas = 310,
    kResizeImage = 311,
    kCrop = 312,
    kRotate = 313,
    kMoveToGrid = 314,
    kShowGrid = 315,
    kSnap = 316,
    kZoom = 1000,
  };
  // The effects gallery's commands in gallery order (PaintEffects.h).
  static const std::array<int, 23>& EffectCommands();
  static constexpr int kPreviewSize = 64;
  static constexpr const char* kNoMemory = "There is not enough memory for this change.";

  explicit ImagePaint(PainterProviders providers);
  ~ImagePaint() override;

  void SetItemName(const QString& name);
  // The image becomes the edited one and the canvas takes its size; a
  // well-formed settings string sets the grid options, steps and zoom and
  // applies them at once (the window stays unmodified).
  void SetImage(const QImage& image, const std::string& settings);
  QImage GetImage() const { return canvas.image; }
  std::string GetSettings() const;
  PAINTVIEW::PainterSettings CurrentSettings() const;
  void SetModified(bool m);
  void OnAction(int command);
  // The image fitted into cx x cy (the dialogs' previews).
  QImage MakePreview(int cx, int cy) const;
  void UpdateScroll();

  void Layout() override;
  bool HotKey(Upp::dword key) override;
  bool Key(Upp::dword key, int count) override;
  void MouseEnter(QPoint p, Upp::dword keyflags) override;
  void MouseLeave() override;

  // Public for the owner's use and its tests, as the kit's windows hold them.
  bool trackModified = true;
  bool lastModified = false;
  QString itemName;

  PAINTVIEW::PaintCanvas canvas;
  PAINTVIEW::ToolView toolView;
  GUI_EX::SplitterFrameEx toolFrame;
  GUI_EX::ScrollBarsEx scrollBars;
  GUI_EX::Rules rules;
  GUI_EX::StatusBarEx statusBar;
  GUI_EX::LabelCtrl status;
  GUI_EX::SliderZoom zoom;

  GUI_EX::Ribbon ribbon;
  GUI_EX::RibbonGroupBox actions, clipboard, imageGroup, transform, rotateGroup, effects, grid, showHide;
  GUI_EX::RibbonButton save, exit, paste, cut, copy, undo, redo, importButton, exportButton;
  GUI_EX::RibbonButton resizeCanvas, resizeImage, crop, rotate, clockwise, antiClockwise;
  GUI_EX::RibbonPaletteButton gallery;
  GUI_EX::OptionEx moveToGrid, showGrid, showRules;
  GUI_EX::LabelCtrl snapXLabel, snapYLabel;
  GUI_EX::EditIntExt snapX, snapY;

 private:
  // "Paste" is offered while the clipboard holds an image.
  void EnablePaste();
  void BuildHome();
  void BuildImageTab();
  void BuildFilterTab();
  void BuildSettingTab();
  void ApplySettings(const PAINTVIEW::PainterSettings& s);
  // False, with a message, when a command that had an image to work on
  // gave none: its result could not be allocated and the image stays.
  bool Allocated(const QImage& result);
  // The image replaced by a command: the canvas takes its size, the status
  // and the scroll bars follow, the window is modified. A result that could
  // not be allocated, or that no project file holds (PictureAdmitted),
  // changes nothing; the latter says so.
  void Replace(const QImage& image);
  // True when a picture of the size is one a project file holds; otherwise
  // says so and answers false.
  bool Admitted(QSize size);
  void Import();
  void Export();
  void Effect(int command);
  void Snap();
  void Status();
  PAINTVIEW::PaintDialogs& Dialogs() { return dialogs_ ? *dialogs_ : ownDialogs_; }

  FileChooser& files_;
  MessageSink& messages_;
  PAINTVIEW::PaintDialogs* dialogs_;
  PAINTVIEW::ModalPaintDialogs ownDialogs_;
};

}  // namespace ORV
