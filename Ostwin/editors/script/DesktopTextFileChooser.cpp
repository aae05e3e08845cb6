/*
 * Shows a modal Qt file dialog that picks one file to open or to save, and returns the chosen path
 * as a UTF-8 string, or an empty string when the user cancels.
 */
#include "DesktopTextFileChooser.h"

#include <QApplication>
#include <QFileDialog>

namespace ORV {

std::string DesktopTextFileChooser::ChooseTextFile(std::string_view initialName, bool open,
                                                   bool overwritePrompt) {
  // Without an owner the dialog is parented to the application's active window, which may itself
  // be null.
  QWidget* parent = owner ? owner.data() : QApplication::activeWindow();
  QFileDialog dialog(parent, open ? QStringLiteral("Open..") : QStringLiteral("Save as"), QString(),
                     QStringLiteral("All File(*.*) (*)"));
  dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // The overwrite question is turned off unless overwritePrompt is set.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !overwritePrompt);
  if (!initialName.empty())
    dialog.selectFile(QString::fromUtf8(initialName.data(), qsizetype(initialName.size())));
  // A cancel, or an accept with no file selected, gives the empty string.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first().toStdString();
}

}  // namespace ORV
