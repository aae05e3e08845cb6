#pragma once
// ORV::GUIEDITOR::GuiPropertyPane: the designer's property pane: a "Setting"
// header over a Name/Value table describing the selected control. Only the
// Label row of captioned kinds is editable, through a text field laid over
// its value cell; every other row only shows (so nothing is shown editable
// that is not applied). Owns its header, table and field (members in its
// child list).
#include <QString>
#include <utility>
#include <vector>

#include "Ctrl.h"
#include "EditString.h"
#include "GuiRecords.h"
#include "Header.h"
#include "SettingsTable.h"

namespace ORV::GUIEDITOR {

class GuiPropertyPane : public Upp::Ctrl {
 public:
  static constexpr int kHeaderHeight = 22;
  static constexpr int kLabelRow = 1;

  GuiPropertyPane();

  // The Label field was edited: its text.
  Upp::Event<const QString&> WhenLabel;

  // Name, (Label,) lock, X, Y, Width, Height of the control.
  void Fill(const GuiControlRecord& c);
  void Clear();

  const SettingsTable& Table() const { return table_; }
  // Null when the shown control has no Label row.
  Upp::EditString* LabelField() { return table_.rows.size() > kLabelRow && labelShown_ ? &label_ : nullptr; }

  void Layout() override;

 private:
  GUI_EX::Header header_;
  SettingsTable table_;
  Upp::EditString label_;
  bool labelShown_ = false;
};

}  // namespace ORV::GUIEDITOR
