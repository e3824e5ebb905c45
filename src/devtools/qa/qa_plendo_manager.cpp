#include "devtools/qa/qa_plendo_manager.h"

#include <algorithm>

#include "devtools/qa/qa_plendo_tool.h"
#include "devtools/qa/toast_sender.h"
#include "foundation/services/services.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/services/preferences.h"
#include "ui/kit/dropdown.h"

namespace tresk::devtools {
QAPlendoManager::~QAPlendoManager() = default;

void QAPlendoManager::Awake() {
  if (testerName) testerName->SetTextWithoutNotify(Preferences::GetString(kTesterName));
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

void QAPlendoManager::OpenForm() {
  if (form) form.SetActive(true);
  if (const auto tool = Services::GetIfRegistered<QAPlendoTool>()) {
    tool->AddNavigationEvent("FORM_SCREEN", "enter");
  }
}

void QAPlendoManager::CloseForm() {
  if (form) form.SetActive(false);
  if (const auto tool = Services::GetIfRegistered<QAPlendoTool>()) {
    tool->AddNavigationEvent("MAIN_SCREEN", "enter");
  }
}

void QAPlendoManager::Submit() {
  const std::string name = testerName ? testerName->GetText() : "";
  Preferences::SetString(kTesterName, name);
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
  const Rect area = GetNode().Parent().LocalRect();
  const float x = Preferences::GetFloat(kX, 0.9f);
  const float y = Preferences::GetFloat(kY, 0.25f);
  MoveTo({area.x + x * area.width, area.y + y * area.height});
}

void DraggableButton::OnInitializePotentialDrag(PointerEvent& event) {
  event.useDragThreshold = true;
}

void DraggableButton::OnDrag(PointerEvent& event) {
  event.eligibleForClick = false;
  MoveTo(event.PositionIn(GetNode().Parent()));
}

void DraggableButton::OnEndDrag(PointerEvent&) {
  const Rect area = GetNode().Parent().LocalRect();
  if (area.width <= 0 || area.height <= 0) return;
  const Vector3 at = GetNode().LocalPosition();
  Preferences::SetFloat(kX, (at.x - area.x) / area.width);
  Preferences::SetFloat(kY, (at.y - area.y) / area.height);
}

void DraggableButton::MoveTo(Vector2 local) {
  const Rect area = GetNode().Parent().LocalRect();
  const Rect own = GetNode().LocalRect();
  const float halfWidth = own.width / 2;
  const float halfHeight = own.height / 2;
  const float x = std::clamp(local.x, area.x + halfWidth, area.x + area.width - halfWidth);
  const float y = std::clamp(local.y, area.y + halfHeight, area.y + area.height - halfHeight);
  GetNode().SetLocalPosition({x, y, 0});
}

}  // namespace tresk::devtools
