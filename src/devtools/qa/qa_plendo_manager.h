#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/base/list.h"
#include "platform/engine/input/pointer_events.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/template.h"

namespace tresk {
class InputField;
namespace kit {
class DropdownControl;
}
}  // namespace tresk

namespace tresk::devtools {

class ToastSender;

/// The reporter's floating button, its form and its toasts, over every screen.
class QAPlendoManager : public Component {
 public:
  static constexpr std::string_view kTesterName = "testerName";

  ~QAPlendoManager() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void ShowQAButton();
  void HideQAButton();
  void OpenFormPanel();
  void CloseFormPanel();
  void OnTesterNameChanged();
  /// Moves the overlay's layers in the draw order, keeping them in theirs.
  void SetCanvasSortingOrder(int sortingOrder);
  void Submit();
  /// The screen has turned or changed its size: the button finds its place again.
  void ScreenOrientationChanged();
  /// Null until the overlay has started.
  const Ref<devtools::ToastSender>& ToastSender() const { return toastSender_; }

  Node button;
  /// Null until the form first opens, under `formParent`, as `buildForm` makes it.
  Node form;
  Node formParent;
  Template buildForm;
  Handle<InputField> title;
  Handle<InputField> description;
  Handle<InputField> testerName;
  /// "1", "3" or "5".
  Handle<kit::DropdownControl> bugSeverityField;
  Template toastMessageObjPrefab;
  /// Where the toasts gather.
  Node toasts;
  Event<> OnScreenOrientationChanged;

 private:
  Ref<devtools::ToastSender> toastSender_;
  int sortingOrder_ = 0;
};

/// Tells the session recorder that its screen has come, each time it does.
class SmartlookNavigationEvent : public Component {
 public:
  std::string eventName;
  std::string navigationEventType = "enter";

  void OnEnable() override { Raise(); }
  void Raise();
};

/// Tells the reporter when its overlay's rectangle changes, as when the screen turns.
class RotationChangeCatcher : public Component {
 public:
  Handle<QAPlendoManager> qaManager;

  void OnRectChanged() override {
    if (qaManager) qaManager->ScreenOrientationChanged();
  }
};

/// Follows the finger, stops half its size from each edge, and keeps its place between runs as a
/// share of the area that it may move in.
class DraggableButton : public Component, public IDragHandler {
 public:
  static constexpr std::string_view kX = "QAPlendoButtonXPosPerc";
  static constexpr std::string_view kY = "QAPlendoButtonYPosPerc";

  void Start() override;
  void OnInitializePotentialDrag(PointerEvent& event) override;
  void OnBeginDrag(PointerEvent& event) override;
  /// Puts it back where it was left, as a share of the area.
  void RepositionButtonOnDragArea();
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;

 private:
  /// Where its centre may go.
  Rect DragArea() const;
  void SetNewPosition(Vector2 local);

  /// From the finger to the button's centre, so that the button does not jump under it.
  Vector2 draggingOffset_;
};

void BuildQAPlendoOverlay(Node root);

}  // namespace tresk::devtools
