#pragma once
// ORV::SpriteView: the modal editor window of one sprite: the frames as a
// strip of thumbnails (SpriteListView), a four-tab ribbon of commands, the
// origin fields, the "Inserting image" question for images of another size,
// the painter for one frame, the transform dialogs, strips in and out, file
// drops, and the animated preview in a splitter on the right.
//
// Every button, key, menu item and list event goes through OnAction with a
// fixed command number (Command). The frames and their size live in
// `frames` (SpriteFrames), which keeps every frame at the frame size.
//
// Ownership: built on the stack of whoever opens the sprite; its controls
// are members. The services (dialogs, files, messages, painter) are the
// opener's and outlive the window.
//
// Invariants: frame i is shown by list item i, labelled "Frame i"; the
// list's cursor is the selected frame (-1 none); once loaded the sprite
// keeps at least one frame.
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "EditIntExt.h"
#include "ImagePainting.h"
#include "LabelCtrl.h"
#include "PaintDialogs.h"
#include "Preview.h"
#include "Ribbon.h"
#include "RibbonButton.h"
#include "RibbonButtonOption.h"
#include "RibbonGroupBox.h"
#include "SplitterFrameEx.h"
#include "SpriteFrames.h"
#include "SpriteListView.h"
#include "TopWindowEx.h"
#include "seams/FileChooser.h"
#include "seams/MessageSink.h"

namespace ORV {

// What the window asks others for; all outlive it. No painter: "Edit" does
// nothing.
struct SpriteViewServices {
  PAINTVIEW::PaintDialogs& dialogs;
  FileChooser& files;
  MessageSink& messages;
  ImagePainting* painting = nullptr;
};

class SpriteView : public GUI_EX::TopWindowEx {
 public:
  enum Command {
    kExit = 0,
    kSave = 1,
    kAdd = 2,
    kDuplicate = 3,
    kDelete = 4,
    kClear = 5,
    kEdit = 6,
    kPaste = 7,
    kCut = 8,
    kCopy = 9,
    kUndo = 10,
    kRedo = 11,
    kLeft = 12,
    kRight = 13,
    kLoad = 14,
    kFromStrip = 15,
    kResizeCanvas = 16,
    kResizeImage = 17,
    kCrop = 18,
    kRotate = 19,
    kClockwise = 20,
    kAntiClockwise = 21,
    kOrigin = 22,
    kStates = 23,
    kPreview = 24,
    kSaveStrip = 25,
  };
  static constexpr int kThumbnail = 93;
  static constexpr int kPreviewWidth = 150;
  static constexpr int kOriginLimit = 2048;
  static constexpr QRgb kBack = qRgb(204, 204, 204);

  explicit SpriteView(SpriteViewServices services);
  ~SpriteView() override;

  void SetItemName(const QString& name);
  void LoadAsset(std::vector<QImage> frames);
  void SetOrigin(int x, int y);
  std::vector<QImage> GetFrames() const { return frames.Frames(); }
  QPoint GetOrigin() const;
  void OnAction(int command);
  void SetModify(bool modified);
  // Appends an image as a new frame, asking how to fit another size.
  void InsertFrame(const QImage& image);
  bool IsLoaded() const { return loaded_; }
  bool IsPreviewShown() const { return previewShown_; }

  // The "Inserting image" question; the real dialog unless replaced.
  std::function<std::optional<SPRITE::InsertChoice>()> askInsert;

  bool HotKey(Upp::dword key) override;
  void DragAndDrop(QPoint p, Upp::PasteClip& d) override;
  void Paint(Upp::Draw& w) override;

  SPRITE::SpriteFrames frames;
  SpriteListView list;
  SPRITE::Preview preview;
  GUI_EX::SplitterFrameEx splitter;

  GUI_EX::Ribbon ribbon;
  GUI_EX::RibbonGroupBox actions, clipboard, frameGroup, previewGroup, transform, rotateGroup, importGroup,
      exportGroup, originGroup, moveGroup;
  GUI_EX::RibbonButton save, exit, paste, cut, copy, undo, redo, add, edit, duplicate, remove, clear,
      resizeCanvas, resizeImage, crop, rotate, clockwise, antiClockwise, load, fromStrip, saveStrip, left,
      right;
  GUI_EX::RibbonButtonOption previewButton;
  GUI_EX::LabelCtrl originXLabel, originYLabel;
  GUI_EX::EditIntExt originX, originY;

 private:
  void BuildRibbon();
  void BuildMenu(GUI_EX::BarEx& bar);
  void UpdateStates();
  // "Frame i", the label of list item i.
  static QString FrameLabel(int i);
  // Frame i's list item: its label and thumbnail.
  SpriteListView::ITEM Item(int i) const;
  // The list item's label and thumbnail from frame i.
  void RefreshItem(int i);
  void RefreshAll();
  // The list rebuilt from the frames, the last one selected.
  void RebuildList();
  void AppendItem();
  void RemoveSelected();
  void Move(int by);
  void CopySelected();
  void EditSelected();
  void LoadFrame();
  void LoadStrip();
  void SaveStrip();
  void TogglePreview();
  // The file as an image (an SVG drawn at the frame size); "Invalid input"
  // when it cannot be read.
  std::optional<QImage> ReadImage(const std::string& path);
  void ShowInvalidInput();
  // Every frame was transformed: items refreshed, window repainted,
  // sprite modified.
  void Transformed();

  SpriteViewServices services_;
  QString name_;
  bool loaded_ = false;
  bool lastModified_ = false;
  bool previewShown_ = false;
  bool splitterAttached_ = false;
  bool settingOrigin_ = false;
};

}  // namespace ORV
