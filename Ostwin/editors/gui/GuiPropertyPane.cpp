/*
 * Shows the selected control in a two-column table and keeps one text field, laid over the Label
 * row's value cell, as the only place that takes edits. Fill rebuilds every row and places the
 * field; Clear empties the table and hides the field.
 */
#include "GuiPropertyPane.h"

namespace ORV::GUIEDITOR {

GuiPropertyPane::GuiPropertyPane() {
  header_.label.SetText(QStringLiteral("Setting"));
  table_.columns = {{QStringLiteral("Name"), {}}, {QStringLiteral("Value"), {}}};
  Add(header_);
  Add(table_);
  Add(label_);
  label_.Hide();
  // Every edit of the field passes its whole text on through WhenLabel; the pane itself applies
  // nothing.
  label_.WhenAction = [this] { WhenLabel(label_.GetText()); };
}

void GuiPropertyPane::Fill(const GuiControlRecord& c) {
  const GuiEdges r = c.rect;
  table_.rows.clear();
  table_.rows.push_back({QStringLiteral("Name"), QString::fromLatin1(GuiKindName(c.kind))});
  // Only captioned kinds get the Label row, so the later rows move up by one when it is absent.
  labelShown_ = GuiKindHasLabel(c.kind);
  const QString text = QString::fromStdString(c.text);
  if (labelShown_) table_.rows.push_back({QStringLiteral("Label"), text});
  table_.rows.push_back({QStringLiteral("lock"), c.lock ? QStringLiteral("true") : QStringLiteral("false")});
  table_.rows.push_back({QStringLiteral("X"), QString::number(r.left)});
  table_.rows.push_back({QStringLiteral("Y"), QString::number(r.top)});
  // Width and height are shown from the stored edges, as right minus left and bottom minus top.
  table_.rows.push_back({QStringLiteral("Width"), QString::number(r.right - r.left)});
  table_.rows.push_back({QStringLiteral("Height"), QString::number(r.bottom - r.top)});
  // Refilling while the user types keeps the caret where it is.
  if (labelShown_ && label_.GetText() != text) label_.SetText(text);
  label_.Show(labelShown_);
  // Layout runs here so that the field sits over the Label row before it shows.
  Layout();
  table_.Refresh();
}

void GuiPropertyPane::Clear() {
  table_.rows.clear();
  // With labelShown_ false, LabelField reports no field.
  labelShown_ = false;
  label_.Hide();
  table_.Refresh();
}

void GuiPropertyPane::Layout() {
  const QSize sz = GetSize();
  header_.SetRect(0, 0, sz.width(), kHeaderHeight);
  table_.SetRect(0, kHeaderHeight, sz.width(), std::max(0, sz.height() - kHeaderHeight));
  // The Value cell of the Label row (row 1 below the table's title row).
  const int half = sz.width() / 2;
  // The y value skips the header, the table's title row and row 0 (Name); x starts just past the
  // middle, so a pane 200 wide gives x 101 and width 98.
  label_.SetRect(half + 1, kHeaderHeight + SettingsTable::kRowHeight * (kLabelRow + 1) + 1,
                 std::max(0, sz.width() - half - 2), SettingsTable::kRowHeight - 3);
}

}  // namespace ORV::GUIEDITOR
