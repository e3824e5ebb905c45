/*
 * Builds the overlay's node tree under the given root and wires it to a QAPlendoManager added
 * there. The button, the toasts and the rotation catcher are made at once, while the form is left
 * as a template that sets the manager's field handles when OpenFormPanel first runs it. The layer
 * draws at 900, the form at 910 and the toasts at 950, and SetCanvasSortingOrder moves them
 * together.
 */
#include "devtools/qa/qa_plendo_manager.h"
#include "devtools/qa/toast_sender.h"
#include "platform/engine/canvas/canvas.h"
#include "ui/kit/kit.h"

namespace tresk::devtools {

void BuildQAPlendoOverlay(Node root) {
  auto& manager = root.Add<QAPlendoManager>();
  const auto layer = kit::Layer(root, "QAPlendo");
  // Over every screen and tutorial.
  layer.node.Add<Canvas>(Sorting{"Overlay", 900}).overrideSorting = true;

  // The form is built when it first opens: it is most often never asked for, and building it
  // would delay the game's first window.
  manager.formParent = layer.node;
  // Capturing the manager by reference relies on it living as long as this template, which it
  // holds itself.
  manager.buildForm = [&manager](Node form) {
    const auto card = kit::PopupCard(form, {.title = "Developer_BugReport",
                                            .closable = true,
                                            .onClose = {manager, &QAPlendoManager::CloseFormPanel},
                                            .visible = true,
                                            .sorting = Sorting{"Overlay", 910}});
    manager.title =
        kit::TextField(card, "ReportTitle", {.placeholder = "Developer_ReportTitle", .limit = 120});
    manager.description = kit::TextField(
        card, "ReportDescription", {.placeholder = "Developer_ReportDescription", .lines = 4});
    manager.testerName = kit::TextField(
        card, "TesterName",
        {.placeholder = "Developer_TesterName",
         .limit = 60,
         .onChange = {manager, [&manager](const std::string&) { manager.OnTesterNameChanged(); }}});
    const auto severity = kit::Row(card, "SeverityRow");
    kit::Caption(severity, "SeverityLabel", "Developer_Severity",
                 {.tone = kit::Tone::Muted, .align = kit::Align::Left});
    // These must stay the values that SubmitReport accepts, as it throws on any other.
    manager.bugSeverityField =
        kit::Dropdown(severity, "Severity", {.options = {"1", "3", "5"}}).Width(220);
    kit::Button(card, "SubmitReport",
                {.label = "Developer_Submit", .onClick = {manager, &QAPlendoManager::Submit}});
  };

  const auto button = kit::IconButton(layer, "QAButton",
                                      {.icon = "flag",
                                       .hue = kit::Hue::Red,
                                       .size = 96,
                                       .onClick = {manager, &QAPlendoManager::OpenFormPanel}});
  button.node.Add<DraggableButton>();
  manager.button = button.node;
  // Starts hidden; the manager's Update turns it on once the tool says that it is shown.
  manager.button.SetActive(false);

  manager.toasts =
      kit::Column(layer, "Toasts", {.gap = kit::kTight}).Width(600).At(anchor::kTop, {0, -20}).node;
  // Above the form's 910, as Submit leaves the form open and the toast about its result has to
  // show over it.
  manager.toasts.Add<Canvas>(Sorting{"Overlay", 950}).overrideSorting = true;
  // Start hands this and the toasts' node to the ToastSender, so both must be set before it runs.
  manager.toastMessageObjPrefab = BuildQAToast;
  layer.node.Add<RotationChangeCatcher>().qaManager = manager;
}

}  // namespace tresk::devtools
