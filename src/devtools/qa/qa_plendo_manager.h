#pragma once

#include <string>

#include "platform/base/list.h"
#include "platform/engine/input/pointer_events.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class InputField;
}

namespace tresk::devtools {

/// The reporter's floating button and its form, over every screen.
class QAPlendoManager : public Component {
 public:
  static constexpr std::string_view kTesterName = "qaTesterName";

  void Awake() override;
  void Update() override;

  void ShowQAButton();
  void HideQAButton();
  void OpenForm();
  void CloseForm();
  void ChooseSeverity(int index);
  void Submit();

  Node button;
  Node form;
  Handle<InputField> title;
  Handle<InputField> description;
  Handle<InputField> testerName;
  List<Node> severityMarks;

 private:
  int severity_ = 1;
};

/// Follows the finger, stops half its size from each edge, and keeps its place between runs as a
/// share of its parent.
class DraggableButton : public Component, public IDragHandler {
 public:
  static constexpr std::string_view kX = "qaButtonX";
  static constexpr std::string_view kY = "qaButtonY";

  void Start() override;
  void OnInitializePotentialDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;

 private:
  void MoveTo(Vector2 local);
};

void BuildQAPlendoOverlay(Node root);

}  // namespace tresk::devtools
