/*
 * Drives the bug reporter's overlay: it shows or hides the floating button each frame, builds the
 * form on first use and hands what was typed to QAPlendoTool, which files it. Awake links the
 * manager to the tool if one is registered. The tool holds the visible flag and Update follows it,
 * so ShowQAButton and HideQAButton change nothing on screen by themselves. The draggable button
 * keeps its place in Preferences and takes it up again when OnScreenOrientationChanged is raised.
 */
#include "devtools/qa/qa_plendo_manager.h"

#include <algorithm>

#include "devtools/qa/qa_plendo_tool.h"
#include "devtools/qa/toast_sender.h"
#include "foundation/services/services.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/services/preferences.h"
#include "ui/kit/dropdown.h"

namespace tresk::devtools {
// Defined here, where ToastSender is a complete type: the header only declares it, and the Ref
// member has to release it.
QAPlendoManager::~QAPlendoManager() = default;

void QAPlendoManager::Awake() {
  if (const auto tool = Services::GetIfRegistered<QAPlendoTool>()) tool->qAPlendoManager = this;
}

void QAPlendoManager::Start() {
  toastSender_ = MakeRef<devtools::ToastSender>(toastMessageObjPrefab, toasts);
}

void QAPlendoManager::ScreenOrientationChanged() { OnScreenOrientationChanged.Raise(); }

void QAPlendoManager::Update() {
  // The tool says whether the button shows; the form stays until it is sent or closed.
  const auto tool = Services::GetIfRegistered<QAPlendoTool>();
  const bool shown = tool && tool->IsShown();
  if (!shown && form && form.ActiveSelf()) form.SetActive(false);
  // The button makes way for its own form.
  const bool buttonShown = shown && !(form && form.ActiveSelf());
  if (button && button.ActiveSelf() != buttonShown) button.SetActive(buttonShown);
}

void QAPlendoManager::ShowQAButton() { Services::Get<QAPlendoTool>()->Show(); }
void QAPlendoManager::HideQAButton() { Services::Get<QAPlendoTool>()->Hide(); }

void SmartlookNavigationEvent::Raise() {
  if (const auto tool = Services::GetIfRegistered<QAPlendoTool>()) {
    tool->AddNavigationEvent(eventName, navigationEventType);
  }
}

void QAPlendoManager::OnTesterNameChanged() {
  if (testerName) Preferences::SetString(kTesterName, testerName->GetText());
}

// Adds just the difference from the last offset, so that repeated calls do not pile up: a canvas
// built at 900 goes to 950 for 50, and then to 920 for 20.
void QAPlendoManager::SetCanvasSortingOrder(int sortingOrder) {
  for (const auto& canvas : GetNode().GetAllInChildren<Canvas>(Inactive::Include)) {
    canvas->sorting.order += sortingOrder - sortingOrder_;
  }
  sortingOrder_ = sortingOrder;
}

void QAPlendoManager::OpenFormPanel() {
  if (!form && buildForm && formParent) {
    form = Instantiate(buildForm, formParent, "QAForm");
    // By now buildForm has set testerName, so the saved name can go in; without notify, so that
    // filling the field does not save it again.
    if (testerName) testerName->SetTextWithoutNotify(Preferences::GetString(kTesterName));
    // Where the overlay has moved in the draw order, its form goes too.
    for (const auto& canvas : form.GetAllInChildren<Canvas>(Inactive::Include)) {
      canvas->sorting.order += sortingOrder_;
    }
  }
  if (form) form.SetActive(true);
  if (const auto tool = Services::GetIfRegistered<QAPlendoTool>()) {
    tool->AddNavigationEvent("FORM_SCREEN", "enter");
  }
}

void QAPlendoManager::CloseFormPanel() {
  if (form) form.SetActive(false);
  if (const auto tool = Services::GetIfRegistered<QAPlendoTool>()) {
    tool->AddNavigationEvent("MAIN_SCREEN", "enter");
  }
}

void QAPlendoManager::Submit() {
  // A missing text field counts as empty text, but an empty severity makes SubmitReport throw.
  const std::string name = testerName ? testerName->GetText() : "";
  Services::Get<QAPlendoTool>()->SubmitReport(
      name, description ? description->GetText() : "",
      bugSeverityField ? bugSeverityField->ChosenText() : "", title ? title->GetText() : "");
}

void DraggableButton::Start() {
  if (const auto manager = GetNode().GetInParent<QAPlendoManager>()) {
    manager->OnScreenOrientationChanged.Subscribe(this,
                                                  &DraggableButton::RepositionButtonOnDragArea);
  }
  RepositionButtonOnDragArea();
}

void DraggableButton::RepositionButtonOnDragArea() {
  const Rect area = DragArea();
  const float x = Preferences::GetFloat(kX, 0.5f);
  const float y = Preferences::GetFloat(kY, 0.5f);
  SetNewPosition({area.x + x * area.width, area.y + y * area.height});
}

void DraggableButton::OnInitializePotentialDrag(PointerEvent& event) {
  event.useDragThreshold = true;
}

void DraggableButton::OnBeginDrag(PointerEvent& event) {
  const Vector3 at = GetNode().LocalPosition();
  draggingOffset_ = Vector2{at.x, at.y} - event.PositionIn(GetNode().Parent());
}

void DraggableButton::OnDrag(PointerEvent& event) {
  // Once dragged, the press must not count as a click too, or letting go would open the form.
  event.eligibleForClick = false;
  SetNewPosition(event.PositionIn(GetNode().Parent()) + draggingOffset_);
}

void DraggableButton::OnEndDrag(PointerEvent&) {
  // An area without width or height has no shares to take, so the old value is kept rather than
  // dividing by zero.
  const Rect area = DragArea();
  const Vector3 at = GetNode().LocalPosition();
  // Kept as a share of the area, so that it stays on a screen of another shape.
  if (area.width > 0) Preferences::SetFloat(kX, (at.x - area.x) / area.width);
  if (area.height > 0) Preferences::SetFloat(kY, (at.y - area.y) / area.height);
}

Rect DraggableButton::DragArea() const {
  const Rect parent = GetNode().Parent().LocalRect();
  const Vector2 half = GetNode().LocalRect().Size() / 2;
  // In a parent from -500 to 500, a button 96 wide may have its centre from -452 to 452. The outer
  // Max keeps the far edge from falling below the near one when the parent is smaller than the
  // button, as std::clamp needs.
  return Rect::FromMinMax(parent.Min() + half, Max(parent.Max() - half, parent.Min() + half));
}

void DraggableButton::SetNewPosition(Vector2 local) {
  const Rect area = DragArea();
  GetNode().SetLocalPosition(
      {std::clamp(local.x, area.x, area.XMax()), std::clamp(local.y, area.y, area.YMax()), 0});
}

}  // namespace tresk::devtools
