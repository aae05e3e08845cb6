/*
 * Implements the script functions over the shared control list. Each create function builds a
 * control with the list's painter and pushes the index Add returns as its handle. The other
 * functions resolve handle arguments through ArgControl, narrowing with dynamic_cast where they
 * serve one kind. Containment refusals from tab bars and managers are only logged, and
 * ManagerCreate alone turns an allocation failure into a -1 handle.
 */
#include "GuiFunctions.h"

#include <new>

#include "GUIButton.h"
#include "GUIManager.h"
#include "GUIOption.h"
#include "GUIProgress.h"
#include "GUISlider.h"
#include "GUISwitch.h"
#include "GUITabBar.h"
#include "core/Input.h"
#include "base/Log.h"
#include "content/ScriptArgs.h"

int GuiControlList::Add(std::unique_ptr<GUI> control) {
  controls_.push_back(std::move(control));
  // Handles are indices: the list only grows between resets, so the last index belongs to the new
  // control.
  return Count() - 1;
}

GUI* GuiControlList::Get(int handle) const {
  // Negative and past-the-end handles both give null, so the -1 that ManagerCreate pushes on
  // failure never names a control.
  return handle >= 0 && handle < Count() ? controls_[size_t(handle)].get() : nullptr;
}

void GuiControlList::Reset(GuiPainter& painter) {
  // The controls are destroyed first, while the painter they were built with is still the list's.
  // Every handle given out earlier stops naming a control.
  controls_.clear();
  painter_ = &painter;
}

GuiControlList& GuiControls() {
  // A function-local static, built with the content painter on the first call and shared by every
  // script function.
  static GuiControlList list(ContentGuiPainter());
  return list;
}

namespace {

// The control of argument i, when it names one.
GUI* ArgControl(gsContext* context, int i) { return GuiControls().Get(ArgInt(context, i)); }

// The control of argument i when it names a control of kind T.
template <class T>
T* ArgControlOf(gsContext* context, int i) {
  return dynamic_cast<T*>(ArgControl(context, i));
}

template <class T>
void Create(gsContext* context, const char* kind) {
  LogPrint("create new CTRL: %s", kind);
  GuiControlList& list = GuiControls();
  // make_unique reports an allocation failure by throwing std::bad_alloc, unlike ManagerCreate's
  // nothrow path.
  gsPushInt(context, list.Add(std::make_unique<T>(list.Painter())));
}

// Runs `query` on the control of the one argument and pushes its result.
template <class Query>
void PushOf(gsContext* context, Query query) {
  if (GUI* control = ArgControl(context, 0)) gsPushInt(context, query(*control));
}

void RefuseCycle(int container, int control) {
  LogPrint("cannot add CTRL %d to CTRL %d: it would contain itself", control, container);
}

}  // namespace

void ButtonCreate(gsContext* context) { Create<GUIButton>(context, "Button"); }
void OptionCreate(gsContext* context) { Create<GUIOption>(context, "Option"); }
void SwitchCreate(gsContext* context) { Create<GUISwitch>(context, "Switch"); }
void SliderCreate(gsContext* context) { Create<GUISlider>(context, "Slider"); }
void ProgressCreate(gsContext* context) { Create<GUIProgress>(context, "Progress"); }
void TabBarCreate(gsContext* context) { Create<GUITabBar>(context, "TabBar"); }

void ManagerCreate(gsContext* context) {
  LogPrint("create new CTRL: Manager");
  GuiControlList& list = GuiControls();
  // nothrow new yields null instead of throwing, and that null becomes the -1 handle below.
  std::unique_ptr<GUIManager> manager(new (std::nothrow) GUIManager(list.Painter()));
  if (!manager) {
    LogPrint("cannot create CTRL: Manager");
    gsPushInt(context, -1);
    return;
  }
  gsPushInt(context, list.Add(std::move(manager)));
}

void GuiControlText(gsContext* context) {
  GUI* control = ArgControl(context, 0);
  const char* text = gsArgString(context, 1);
  // The first kind that matches wins. A switch gets the text as one more item, not as a replaced
  // label, and other kinds ignore it.
  if (auto* button = dynamic_cast<GUIButton*>(control))
    button->SetLabel(text);
  else if (auto* option = dynamic_cast<GUIOption*>(control))
    option->SetLabel(text);
  else if (auto* items = dynamic_cast<GUISwitch*>(control))
    items->AddItem(text);
}

void ButtonIsOption(gsContext* context) {
  if (auto* button = ArgControlOf<GUIButton>(context, 0)) gsPushInt(context, button->IsOption());
}

void ButtonOption(gsContext* context) {
  if (auto* button = ArgControlOf<GUIButton>(context, 0)) button->SetOption(ArgFlag(context, 1));
}

void ProgressGetMaxSize(gsContext* context) {
  if (auto* progress = ArgControlOf<GUIProgress>(context, 0)) gsPushInt(context, progress->GetMax());
}

void TabBarAddItem(gsContext* context) {
  auto* tabBar = ArgControlOf<GUITabBar>(context, 0);
  // The page is argument 2 and the tab's text is argument 1. A page of any kind is accepted.
  GUI* page = ArgControl(context, 2);
  if (!tabBar || !page) return;
  // A false from AddItem means the page is the bar or contains it, and the handles are logged as
  // given.
  if (!tabBar->AddItem(gsArgString(context, 1), page)) RefuseCycle(ArgInt(context, 0), ArgInt(context, 2));
}

void ManagerAddItem(gsContext* context) {
  auto* manager = ArgControlOf<GUIManager>(context, 0);
  GUI* control = ArgControl(context, 1);
  if (!manager || !control) return;
  if (!manager->AddItem(control)) RefuseCycle(ArgInt(context, 0), ArgInt(context, 1));
}

void ManagerUpdate(gsContext* context) {
  // Serves any control, not only managers, with the engine's single input state.
  if (GUI* control = ArgControl(context, 0)) control->Update(*Input::GetSingleton());
}

void GuiDraw(gsContext* context) {
  if (GUI* control = ArgControl(context, 0)) control->Draw();
}

void GuiGetWidth(gsContext* context) {
  PushOf(context, [](const GUI& c) { return FloatToInt(c.GetRect().Width()); });
}
void GuiGetHeight(gsContext* context) {
  PushOf(context, [](const GUI& c) { return FloatToInt(c.GetRect().Height()); });
}
void GuiGetValue(gsContext* context) {
  PushOf(context, [](const GUI& c) { return c.GetValue(); });
}
void GuiX(gsContext* context) {
  PushOf(context, [](const GUI& c) { return FloatToInt(c.GetRect().x1); });
}
void GuiY(gsContext* context) {
  PushOf(context, [](const GUI& c) { return FloatToInt(c.GetRect().y1); });
}
void GuiIsEnabled(gsContext* context) {
  // Brace-initialising int from bool pushes 0 or 1.
  PushOf(context, [](const GUI& c) { return int{c.IsEnabled()}; });
}
void GuiIsShow(gsContext* context) {
  PushOf(context, [](const GUI& c) { return int{c.IsShow()}; });
}

void GuiSetValue(gsContext* context) {
  if (GUI* control = ArgControl(context, 0)) control->SetValue(ArgInt(context, 1));
}

void GuiSetEnable(gsContext* context) {
  if (GUI* control = ArgControl(context, 0)) control->SetEnable(ArgFlag(context, 1));
}

void GuiSetShow(gsContext* context) {
  if (GUI* control = ArgControl(context, 0)) control->SetShow(ArgFlag(context, 1));
}

void GuiSetRect(gsContext* context) {
  GUI* control = ArgControl(context, 0);
  if (!control) return;
  // Arguments 1 to 4 are x1, y1, x2, y2. The tests pass -1 corners to ask for the default size.
  auto corner = [&](int i) { return static_cast<float>(ArgInt(context, i)); };
  control->SetRect({corner(1), corner(2), corner(3), corner(4)});
}
