/*
 * Shared setup for item windows, applied to the window's own members; no state is kept.
 * SetUpItemWindow frames the window before it adds the ribbon and its tabs. NameWindow sets the
 * title and then builds the close question from that same shown text. BuildSaveExit fills an
 * Actions group box with the two big buttons.
 */
#include "ItemWindowFrame.h"

#include "EditorImg.h"
#include "ShownText.h"

namespace ORV {

// Forwards with the editor's 16 x 16 icon, so every window without its own icon gets the same one.
void FrameItemWindow(GUI_EX::TopWindowEx& window) { FrameItemWindow(window, EditorImg::icon16x16()); }

void FrameItemWindow(GUI_EX::TopWindowEx& window, const QImage& icon) {
  window.SetRect(0, 0, 640, 480);
  window.setMinimumSize(320, 320);
  window.Sizeable(true);
  window.SetIcon(icon);
}

void SetUpItemWindow(GUI_EX::TopWindowEx& window, GUI_EX::Ribbon& ribbon,
                     std::initializer_list<QString> tabs) {
  FrameItemWindow(window);
  window.AddFrame(ribbon);
  for (const QString& tab : tabs) ribbon.AddTab(tab);
}

void AskBeforeClosing(GUI_EX::TopWindowEx& window, const QString& name) {
  window.SetCloseQuestion(name + QStringLiteral(" has been changed. Save Changes?"),
                          QStringLiteral("Confirm"));
}

void NameWindow(GUI_EX::TopWindowEx& window, const std::string& name) {
  const QString title = GUI_EX::ShownText(name);
  window.SetTitle(title);
  // The question quotes the shown title rather than the raw name, so the title and the question
  // read alike.
  AskBeforeClosing(window, title);
}

void BuildSaveExit(GUI_EX::RibbonGroupBox& box, SaveButton save, ExitButton exit, const QImage& exitIcon) {
  box.width = 104;
  box.SetTitle(QStringLiteral("Actions"));
  save.button.SetImage(save.icon);
  save.button.SetLabel(QStringLiteral("Save"));
  save.button.SetBig();
  // Save spans x 8 to 50, where the separator sits; Exit spans 54 to 96, leaving 8 px before the
  // box's width of 104.
  save.button.SetRect(8, 4, 42, 66);
  save.button.Tip(save.tip);
  save.button.WhenClick = std::move(save.action);
  box.Add(save.button);
  box.AddSeparator(50);
  exit.button.SetImage(exitIcon.isNull() ? EditorImg::Cancel() : exitIcon);
  exit.button.SetLabel(QStringLiteral("Exit"));
  exit.button.SetBig();
  exit.button.SetRect(54, 4, 42, 66);
  exit.button.WhenClick = std::move(exit.action);
  box.Add(exit.button);
}

}  // namespace ORV
