#include "ShellProviders.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "ImageLoader.h"
#include "Progress.h"
#include "ShowMessage.h"

namespace ORV {
namespace {

QString ToQ(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

std::string Choose(QWidget* owner, std::string_view initialName, bool open, bool overwritePrompt,
                   const QString& filter, const QString& suffix) {
  QFileDialog dialog(owner, QString(), QString(), filter);
  dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !overwritePrompt);
  if (!open) dialog.setDefaultSuffix(suffix);
  if (!initialName.empty()) dialog.selectFile(ToQ(initialName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first().toStdString();
}

}  // namespace

Answer KitQuestions::Ask(std::string_view text, std::string_view title) {
  switch (GUI_EX::ShowMessage(ToQ(text), ToQ(title))) {
    case Upp::IDYES:
      return Answer::Yes;
    case Upp::IDNO:
      return Answer::No;
    default:
      return Answer::Cancel;
  }
}

void BoxMessages::Show(std::string_view text) {
  QMessageBox box(QMessageBox::NoIcon, QString(), ToQ(text), QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

std::string QtFileChooser::ChooseProjectFile(std::string_view initialName, bool open, bool overwritePrompt) {
  return Choose(owner, initialName, open, overwritePrompt, QStringLiteral("Orvane project (*.orv)"),
                QStringLiteral("orv"));
}

std::string QtFileChooser::ChooseImageFile(std::string_view initialName, bool open, bool overwritePrompt) {
  const QString filter = open ? QStringLiteral("Images (%1)").arg(ImageFilePatterns().join(QLatin1Char(' ')))
                              : QStringLiteral("PNG image (*.png)");
  return Choose(owner, initialName, open, overwritePrompt, filter, QStringLiteral("png"));
}

KitProgress::KitProgress() = default;
KitProgress::~KitProgress() = default;

void KitProgress::Start(std::string_view text, int total) {
  window_.reset();
  window_ = std::make_unique<GUI_EX::Progress>();
  window_->text = ToQ(text);
  window_->SetTotal(total);
}

bool KitProgress::Step() {
  if (!window_) return true;
  const bool cancelled = window_->StepCanceled();
  // The last step ends the job: the window gives the other windows back.
  if (cancelled || window_->pos >= window_->total) window_.reset();
  return !cancelled;
}

void KitProgress::Finish() { window_.reset(); }

}  // namespace ORV
