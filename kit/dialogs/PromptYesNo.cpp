/*
 * Plays the installed sound or the system beep, then maps the prompt's answer of 1, 2 or anything
 * else to IDYES, IDNO or IDCANCEL.
 */
#include "PromptYesNo.h"

#include <QApplication>
#include <utility>

#include "Ctrl.h"
#include "DEF.h"
#include "Prompt.h"

namespace GUI_EX {

namespace {
PromptSoundFn& Sound() {
  // One function for the whole process, empty until SetPromptSound installs one.
  static PromptSoundFn sound;
  return sound;
}
}  // namespace

PromptSoundFn SetPromptSound(PromptSoundFn sound) { return std::exchange(Sound(), std::move(sound)); }

int PromptYesNo(const QString& text, const QString& title) {
  if (const PromptSoundFn& sound = Sound())
    sound();
  else
    QApplication::beep();
  switch (
      Prompt(title, DEF::question(), text, false, QObject::tr("&Yes"), QObject::tr("&No"), QString(), 0)) {
    case 1:
      return Upp::IDYES;
    case 2:
      return Upp::IDNO;
    // A 0, from closing without a choice, lands here.
    default:
      return Upp::IDCANCEL;
  }
}

}  // namespace GUI_EX
