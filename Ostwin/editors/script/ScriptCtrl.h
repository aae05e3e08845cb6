#pragma once
// ORV::ScriptCtrl: the code editor in which scripts are written, with a
// completion list of the catalogue's group names that opens under the caret
// when "." is typed. The "." is typed as usual; a left click on a row puts
// that group's name at the caret; Escape closes the list (and only that).
//
// Ownership: owns its completion list (a popup owned by the editor while
// open); the catalogue is the caller's and must outlive the control and not
// change while it exists.
#include "CodeEditor.h"
#include "ListEx.h"
#include "resources/ScriptApi.h"

namespace ORV {

class ScriptCtrl : public Upp::CodeEditor {
 public:
  static constexpr Upp::dword kCompletionKey = '.';
  static constexpr int kCompletionRowHeight = 32;

  explicit ScriptCtrl(const ScriptApiCatalogue& catalogue);
  ~ScriptCtrl() override;

  // Opens the list (nothing when it is open already).
  void ShowCompletion();
  // Inserts the picked group name at the caret, puts the caret after it and
  // closes the list; nothing without a picked row.
  void InsertCompletion();
  void CloseCompletion();
  bool IsCompletionOpen() const;
  GUI_EX::ListEx& Completion() { return completion_; }

  bool Key(Upp::dword key, int count) override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void MouseWheel(QPoint p, int zdelta, Upp::dword keyflags) override;

 private:
  const ScriptApiCatalogue& catalogue_;
  GUI_EX::ListEx completion_;
};

}  // namespace ORV
