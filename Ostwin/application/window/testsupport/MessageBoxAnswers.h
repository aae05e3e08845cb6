#pragma once
// ORV::testing::MessageBoxAnswers: answers the shell's message boxes
// (BoxMessages: Qt's own box with an OK button) as a person does: each box,
// once it is on the screen, has its text recorded in `shown`, first to
// last, and its OK button clicked with the mouse. While alive it watches
// every window of the application.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

namespace ORV::testing {

class MessageBoxAnswers final : public QObject {
 public:
  MessageBoxAnswers() { QApplication::instance()->installEventFilter(this); }
  ~MessageBoxAnswers() override { QApplication::instance()->removeEventFilter(this); }
  MessageBoxAnswers(const MessageBoxAnswers&) = delete;
  MessageBoxAnswers& operator=(const MessageBoxAnswers&) = delete;

  std::vector<std::string> shown;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    if (auto* box = qobject_cast<QMessageBox*>(watched))
      // Answered from the box's own loop, once it waits for a person.
      QTimer::singleShot(0, box, [this, box] { Answer(*box); });
    return false;
  }

 private:
  void Answer(QMessageBox& box) {
    EXPECT_TRUE(box.isVisible()) << "the box is on the screen";
    shown.push_back(box.text().toStdString());
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    ASSERT_NE(ok, nullptr) << "a message box has an OK button";
    QTest::mouseClick(ok, Qt::LeftButton);
  }
};

}  // namespace ORV::testing
