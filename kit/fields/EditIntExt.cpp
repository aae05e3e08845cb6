/*
 * An integer field: a QLineEdit child holds the text, and every read (GetData, IsRejected,
 * Serialize) converts that text again against the current range. User edits go through
 * TextChanged, which recolours through ShowState and then runs the action; SetData and MinMax only
 * recolour. ShowState also keeps the last non-null converted value, which storing uses for a
 * rejected text. Wheel turns on the line are caught by eventFilter and stepped by MouseWheel
 * through SetData.
 */
#include "EditIntExt.h"

#include <QPalette>
#include <QWheelEvent>
#include <algorithm>

#include "BorderFrame.h"
#include "Font.h"

namespace GUI_EX {

namespace {
const QColor kBack(255, 255, 255);
const QColor kInk(0, 0, 0);
const QColor kRejectedBack(255, 218, 218);
const QColor kRejectedInk(190, 0, 0);
constexpr int kNotch = 120;
}  // namespace

EditIntExt::EditIntExt() : line_(this) {
  SetFrame(Border2Frame());
  line_.setFrame(false);
  line_.setFont(Upp::StdFont());
  line_.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Focusing the control focuses the line.
  setFocusProxy(&line_);
  line_.installEventFilter(this);
  // textEdited fires only for user edits, not for setText. SetData therefore stays silent, and
  // Type has to call TextChanged itself.
  QObject::connect(&line_, &QLineEdit::textEdited, &line_, [this](const QString&) { TextChanged(); });
  QObject::connect(&line_, &QLineEdit::returnPressed, &line_, [this] { WhenEnter(); });
  ShowState();
}

std::optional<int> EditIntExt::Convert(const QString& text, int mn, int mx) {
  const QString t = text.trimmed();
  // Blank text converts to the null integer rather than to nothing, so callers can tell an empty
  // field from a rejected one.
  if (t.isEmpty()) return Upp::INT_NULL;
  int i = 0;
  bool negative = false;
  if (t[0] == '-' || t[0] == '+') {
    negative = t[0] == '-';
    ++i;
  }
  // A sign with no digits is rejected.
  if (i == t.size()) return std::nullopt;
  std::int64_t v = 0;
  for (; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c.unicode() - '0');
    // The loop stops once the magnitude passes INT_MAX + 1. This keeps the 64-bit sum from
    // overflowing while still letting "-2147483648" through, leaving the range check to decide
    // (the default minimum is INT_MIN + 1).
    if (v > std::int64_t(INT_MAX) + 1) return std::nullopt;
  }
  if (negative) v = -v;
  // A number equal to the null integer is rejected, so it cannot pass for an empty field.
  if (v < mn || v > mx || v == Upp::INT_NULL) return std::nullopt;
  return int(v);
}

EditIntExt& EditIntExt::MinMax(int mn, int mx) {
  min_ = mn;
  max_ = mx;
  ShowState();
  return *this;
}

EditIntExt& EditIntExt::NotNull(bool b) {
  notNull_ = b;
  ShowState();
  return *this;
}

bool EditIntExt::IsRejected() const {
  const std::optional<int> v = Convert(line_.text(), min_, max_);
  return !v || (notNull_ && Upp::IsNull(*v));
}

void EditIntExt::ShowState() {
  const std::optional<int> v = Convert(line_.text(), min_, max_);
  // Only a real value updates accepted_; an empty or rejected text leaves the previous one in
  // place.
  if (v && !Upp::IsNull(*v)) accepted_ = *v;
  QPalette pal = line_.palette();
  const bool rejected = IsRejected();
  pal.setColor(QPalette::Base, rejected ? kRejectedBack : kBack);
  pal.setColor(QPalette::Text, rejected ? kRejectedInk : kInk);
  line_.setPalette(pal);
}

void EditIntExt::TextChanged() {
  ShowState();
  Action();
}

void EditIntExt::Type(const QString& text) {
  line_.setText(text);
  TextChanged();
}

void EditIntExt::SetData(const Upp::Value& v) {
  // The text is set without running the action. An out-of-range number still shows, in the
  // rejected colours.
  line_.setText(Upp::IsNull(v) ? QString() : QString::number(v.ToInt()));
  ShowState();
}

Upp::Value EditIntExt::GetData() const {
  const std::optional<int> v = Convert(line_.text(), min_, max_);
  return Upp::Value(v ? *v : Upp::INT_NULL);
}

void EditIntExt::Serialize(Upp::Stream& s) {
  if (s.IsStoring()) {
    const std::optional<int> v = Convert(line_.text(), min_, max_);
    // An empty text stores the null integer, and a rejected text stores accepted_.
    const int stored = !v ? accepted_ : *v;
    GUI_EX::PutControlValue(*s.Writer(), std::int32_t(stored));
    return;
  }
  const std::optional<GUI_EX::ControlValue> cv = GUI_EX::GetControlValue(*s.Reader());
  // Anything other than a 32-bit integer control value fails the stream and leaves the field as it
  // was.
  if (!cv || !std::holds_alternative<std::int32_t>(*cv)) {
    s.SetError();
    return;
  }
  SetData(int(std::get<std::int32_t>(*cv)));
}

void EditIntExt::MouseWheel(QPoint, int zdelta, Upp::dword) {
  if (!IsEnabled() || !IsEditable()) return;
  // Partial deltas add up: three turns of 50 give one notch of 120 and keep 30 for the next turn.
  wheel_ += zdelta;
  const int notches = wheel_ / kNotch;
  if (notches == 0) return;
  // Division truncates toward zero, so a delta of -200 gives -1 notch and keeps -80.
  wheel_ -= notches * kNotch;
  const int v = GetData().ToInt();
  // An empty or rejected field starts from 0 moved into the range, for example 5 when the minimum
  // is 5.
  const std::int64_t from = Upp::IsNull(v) ? std::clamp<std::int64_t>(0, min_, max_) : v;
  // The sum is 64-bit, so a large step near INT_MAX clamps instead of overflowing.
  const std::int64_t n = std::clamp<std::int64_t>(from + std::int64_t(notches) * step, min_, max_);
  SetData(int(n));
  Action();
}

bool EditIntExt::eventFilter(QObject* watched, QEvent* e) {
  if (watched != &line_ || e->type() != QEvent::Wheel) return Ctrl::eventFilter(watched, e);
  auto* wheel = static_cast<QWheelEvent*>(e);
  // The point is mapped into this control's view coordinates, as MouseWheel expects.
  const QPoint p = line_.mapTo(this, wheel->position().toPoint()) - GetView().topLeft();
  MouseWheel(p, wheel->angleDelta().y(), Upp::KeyFlags(wheel->modifiers(), wheel->buttons()));
  // The event is consumed, so the line does not handle the wheel as well.
  return true;
}

void EditIntExt::Layout() { line_.setGeometry(GetView()); }

}  // namespace GUI_EX
