#pragma once
// ORV::FindView: the modal find window: a ribbon with the "Exit" button and
// the search field, the result list (rows of 64 pixels, name and image), an
// "Ok" button and the status line. A search fills it from the project model
// (FindModel.h); choosing a result asks the opener to open it in its editor
// over the window, which stays open behind it; Enter in its own field
// searches again in place, in the same modal loop.
//
// Ownership: made by the main window on the first search and kept until
// exit; it reads the project model and calls the opener, both the main
// window's, which outlive it. Its controls are members.
//
// Invariant: `results` and the list's rows correspond one to one; a row's
// label is made from its result when a paint shows it.
#include <QString>
#include <vector>

#include "ButtonEx.h"
#include "FindField.h"
#include "FindModel.h"
#include "LabelCtrl.h"
#include "ListEx.h"
#include "Ribbon.h"
#include "RibbonButton.h"
#include "RibbonGroupBox.h"
#include "StatusBarEx.h"
#include "TopWindowEx.h"

namespace ORV {

// Opens a found item in its editor; a GUI screen opens the GUI designer on
// that screen.
class FindOpener {
 public:
  virtual ~FindOpener() = default;
  virtual void OpenResult(const FindResult& result) = 0;
};

// What the window shows besides the project's own pictures.
struct FindViewImages {
  FindIcons icons;
  QImage windowIcon;  // 16 x 16
  QImage exit;        // the big "Exit" button's image
};

class FindView : public GUI_EX::TopWindowEx {
 public:
  enum Action { kClose = 0, kOpen = 1, kSearch = 2 };
  static constexpr int kRowHeight = 64;

  FindView(const ProjectModel& project, FindOpener& opener, FindViewImages images = {});
  ~FindView() override;

  // Fills the window for `text` and runs it modally; returns when it closes.
  // Called while the window runs already, it only fills it again.
  void Find(const QString& text);
  // Puts the text into the search field and lists what it finds.
  void Search(const QString& text);
  void Clear();
  void OnAction(int code);

  GUI_EX::ButtonEx ok;
  GUI_EX::ListEx list;
  std::vector<FindResult> results;
  GUI_EX::StatusBarEx statusBar;
  GUI_EX::LabelCtrl status;
  GUI_EX::Ribbon ribbon;
  GUI_EX::RibbonGroupBox actions, finding;
  GUI_EX::RibbonButton exit;
  FindField field;

 private:
  void SetStatus(const std::string& text);
  // The list and the status follow `results`.
  void Shown();

  const ProjectModel& project_;
  FindOpener& opener_;
  FindIcons icons_;
};

}  // namespace ORV
