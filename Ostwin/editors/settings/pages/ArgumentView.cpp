/*
 * Builds and runs the modal "Function" dialog. The constructor lays out the name field, the
 * return-type list, the argument table and six buttons, and sends every button, Enter and Escape
 * to OnAction. Declaration reads the controls back into a new FunctionDeclaration. After each
 * change to the rows, ShowButtons brings the argument buttons in line with the row count and the
 * cursor. AskDeclaration returns that declaration only when Execute ends with IDOK.
 */
#include "ArgumentView.h"

#include "BorderFrame.h"
#include "CentreWindow.h"
#include "EditorImg.h"

namespace ORV {
namespace {

// These two words are shared by the drop list, the table cells and Declaration, which compares
// cell texts against them.
const QString kReal = QStringLiteral("real");
const QString kString = QStringLiteral("string");

}  // namespace

ArgumentView::ArgumentView(const FunctionDeclaration& initial) {
  SetToolWindow(true);
  SetTitle(QStringLiteral("Function"));
  SetIcon(EditorImg::icon16x16());
  SetRect(0, 0, 272, 301);

  nameLabel.SetText(QStringLiteral("Function:"));
  typeLabel.SetText(QStringLiteral("Return typ:"));
  for (GUI_EX::LabelCtrl* l : {&nameLabel, &typeLabel}) l->Label().ink = Qt::black;
  Add(nameLabel.LeftPos(12, 104).TopPos(16, 22));
  Add(name.LeftPos(124, 128).TopPos(16, 22));
  name.Placeholder(QStringLiteral("Function name")).MaxChars(int(kDeclNameMax));
  name.WhenEnter = [this] { OnAction(kOk); };
  name.WhenEscape = [this] { OnAction(kCancel); };
  Add(typeLabel.HSizePos(12, 148).TopPos(44, 22));
  Add(returnType.LeftPos(124, 128).TopPos(44, 22));
  returnType.Add(kReal);
  returnType.Add(kString);
  // Index 0 is "real" and 1 is "string", so any non-zero return type shows as "string".
  returnType.SetIndex(initial.returnType ? 1 : 0);

  arguments.SetFrame(GUI_EX::Border2Frame());
  arguments.columns = {{QStringLiteral("Arguments"), {}}};
  arguments.editOf = [](int, int) { return CellEdit{CellEdit::kChoice, 0, 0, 0, {kReal, kString}}; };
  arguments.WhenEdit = [this](int row, int, const QString& text) {
    // A cell only ever holds one of the two words, because any text other than "string" is stored
    // as "real".
    arguments.rows[std::size_t(row)][0] = text == kString ? kString : kReal;
    arguments.Refresh();
  };
  arguments.WhenCursor = [this] { ShowButtons(); };
  Add(arguments.LeftPos(12, 240).TopPos(72, 124));
  // An argument byte equal to kTypeString shows as "string", and any other byte shows as "real".
  for (std::uint8_t t : initial.args) arguments.rows.push_back({t == kTypeString ? kString : kReal});

  struct Place {
    GUI_EX::ButtonEx& button;
    const char* label;
    int command;
  } places[] = {{add, "Add", kAdd}, {remove, "Delete", kDelete}, {up, "Up", kUp}, {down, "Down", kDown},
                {ok, "Ok", kOk},    {cancel, "Cancel", kCancel}};
  for (Place& p : places) {
    p.button.SetLabel(QString::fromLatin1(p.label));
    // The command is captured by value, so each button keeps its own command after the loop moves
    // on.
    p.button.WhenClick = [this, c = p.command] { OnAction(c); };
    Add(p.button);
  }
  add.LeftPos(12, 72).BottomPos(42, 22);
  remove.LeftPos(92, 72).BottomPos(42, 22);
  up.LeftPos(172, 36).BottomPos(42, 22);
  down.LeftPos(216, 36).BottomPos(42, 22);
  ok.LeftPos(12, 84).BottomPos(10, 22);
  cancel.RightPos(12, 84).BottomPos(10, 22);

  name.SetText(QString::fromUtf8(initial.name.data(), qsizetype(initial.name.size())));
  name.SetFocus();
  ShowButtons();
}

FunctionDeclaration ArgumentView::Declaration() const {
  FunctionDeclaration decl;
  // Only index 1 gives a string; index 0, or -1 with nothing chosen, gives real.
  decl.returnType = returnType.GetIndex() > 0 ? kTypeString : kTypeReal;
  decl.name = name.GetText().toUtf8().toStdString();
  for (const auto& row : arguments.rows) decl.args.push_back(row[0] == kString ? kTypeString : kTypeReal);
  return decl;
}

void ArgumentView::ShowButtons() {
  // A current row of -1 means no argument is selected. For example, with 3 rows and row 2
  // selected, Delete and Up are on and Down is off.
  const int n = int(arguments.rows.size()), cur = arguments.current;
  add.Enable(n < int(kDeclArgsMax));
  remove.Enable(cur >= 0);
  up.Enable(cur > 0);
  down.Enable(cur >= 0 && cur + 1 < n);
}

void ArgumentView::OnAction(int command) {
  auto& rows = arguments.rows;
  int& cur = arguments.current;
  // A choice still open in the table is committed first, so Ok reads it and the row commands move
  // the finished rows.
  arguments.EndEdit(true);
  switch (command) {
    case kOk: {
      // The declaration keeps the name's length in one byte.
      const FunctionDeclaration decl = Declaration();
      // An empty or oversized name leaves the dialog open without any notice.
      if (decl.name.empty() || !decl.Fits()) return;
      SaveAndExit();
      return;
    }
    case kCancel:
      Close();
      return;
    case kAdd:
      if (rows.size() < kDeclArgsMax) rows.push_back({kReal});
      break;
    case kDelete:
      if (cur < 0) return;
      rows.erase(rows.begin() + cur);
      // Removing the last row moves the cursor to the new last row; deleting row 2 of 3 leaves the
      // cursor on row 1. Emptying the table leaves it at -1.
      if (cur >= int(rows.size())) cur = int(rows.size()) - 1;
      break;
    case kUp:
    case kDown: {
      const int to = command == kUp ? cur - 1 : cur + 1;
      // Up on the first row, Down on the last row, or either with nothing selected does nothing.
      if (cur < 0 || to < 0 || to >= int(rows.size())) return;
      std::swap(rows[std::size_t(cur)], rows[std::size_t(to)]);
      cur = to;
      break;
    }
    default:
      return;
  }
  arguments.Refresh();
  ShowButtons();
}

bool ArgumentView::Key(Upp::dword key, int) {
  if (key == Upp::K_ENTER) {
    OnAction(kOk);
    return true;
  }
  if (key == Upp::K_ESCAPE) {
    OnAction(kCancel);
    return true;
  }
  return false;
}

void ArgumentView::Paint(Upp::Draw& w) { w.DrawRect(QRect(QPoint(0, 0), GetSize()), QColor(240, 240, 240)); }

std::optional<FunctionDeclaration> AskDeclaration(const FunctionDeclaration& initial, Upp::Ctrl* owner) {
  ArgumentView dialog(initial);
  GUI_EX::CentreWindow(dialog, owner);
  dialog.Open(owner);
  // Any other result, such as Cancel or closing the window, counts as no answer.
  if (dialog.Execute() != Upp::IDOK) return std::nullopt;
  return dialog.Declaration();
}

}  // namespace ORV
