#include "ShellProviders.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include <span>

#include "Progress.h"
#include "ShowMessage.h"

namespace ORV {
namespace {

QString ToQ(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// A filter of the file chooser: the text a person sees and the file names it
// lists.
struct FileFilter {
  const char* text;
  const char* patterns;  // separated by spaces
};

// Every pattern the open filters list is a file the image loader reads
// (the SVG ones drawn by the SVG import).
constexpr FileFilter kOpenImageFilters[] = {
    {"All Image File(*.bmp;*.png;*.tif;*.tiff;*.jpg;*.jpeg;*.gif)",
     "*.bmp *.png *.tif *.tiff *.jpg *.jpeg *.gif *.svg"},
    {"Portable Network Graphics(*.png)", "*.png"},
    {"Bitmap", "*.bmp"},
    {"GIF(*.gif)", "*.gif"},
    {"TIFF(*.tif;*.tiff)", "*.tif *.tiff"},
    {"JPEG(*.jpg;*.jpeg)", "*.jpg *.jpeg"},
    {"SVG(*.svg)", "*.svg"},
};
constexpr FileFilter kSaveImageFilters[] = {{"PNG(*.png)", "*.png"}};

std::string Choose(QFileDialog& dialog, std::string_view initialName, bool open, bool overwritePrompt) {
  dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !overwritePrompt);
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
  QFileDialog dialog(owner);
  // Qt's own dialog shows the type's text as it is, without the patterns.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilter(QStringLiteral("%1 (*.orv)").arg(QObject::tr("Orvane Project(*.orv)")));
  // A project is saved under the name as typed, as a picture is.
  return Choose(dialog, initialName, open, overwritePrompt);
}

std::string QtFileChooser::ChooseImageFile(std::string_view initialName, bool open, bool overwritePrompt) {
  QFileDialog dialog(owner, open ? QObject::tr("Open..") : QObject::tr("Save as"));
  // Qt's own dialog, which shows each filter's text as it is (the desktop's
  // would cut it at its first bracket), and the text alone, without the
  // patterns Qt would otherwise append.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  // The title and the first filter's text go through the translation lookup.
  QStringList filters;
  using Filters = std::span<const FileFilter>;
  for (const FileFilter& f : open ? Filters(kOpenImageFilters) : Filters(kSaveImageFilters))
    filters +=
        QStringLiteral("%1 (%2)").arg(filters.isEmpty() ? QObject::tr(f.text) : QString::fromLatin1(f.text),
                                      QString::fromLatin1(f.patterns));
  dialog.setNameFilters(filters);
  // A saved picture takes the name as typed: no extension is added to it.
  return Choose(dialog, initialName, open, overwritePrompt);
}

KitProgress::KitProgress() = default;
KitProgress::~KitProgress() = default;

void KitProgress::Start(std::string_view text, int total) {
  window_.reset();
  window_ = std::make_unique<GUI_EX::Progress>();
  window_->text = ToQ(text);
  window_->SetTotal(total);
  held_ = false;
}

void KitProgress::StartHeld(std::string_view text, int total) {
  Start(text, total);
  held_ = true;
}

bool KitProgress::Step() {
  if (!window_) return true;
  const bool cancelled = window_->StepCanceled();
  // The last step ends the job: the window gives the other windows back.
  // A held job's steps may pass the total; its window waits for Finish.
  if (cancelled || (!held_ && window_->pos >= window_->total)) window_.reset();
  return !cancelled;
}

void KitProgress::Finish() { window_.reset(); }

}  // namespace ORV
