#include "devtools/qa/qa_plendo_manager.h"
#include "platform/engine/canvas/canvas.h"
#include "ui/kit/kit.h"

namespace tresk::devtools {

void BuildQAPlendoOverlay(Node root) {
  auto& manager = root.Add<QAPlendoManager>();
  const auto layer = kit::Layer(root, "QAPlendo");
  layer.node.Add<Canvas>(Sorting{"Over All", 30});

  manager.form = layer.node.AddChild("QAForm");
  const auto card = kit::PopupCard(manager.form, {.title = "Developer_BugReport",
                                                  .closable = true,
                                                  .onClose = {manager, &QAPlendoManager::CloseForm},
                                                  .visible = true});
  manager.title =
      kit::TextField(card, "ReportTitle", {.placeholder = "Developer_ReportTitle", .limit = 120});
  manager.description = kit::TextField(card, "ReportDescription",
                                       {.placeholder = "Developer_ReportDescription", .lines = 4});
  manager.testerName =
      kit::TextField(card, "TesterName", {.placeholder = "Developer_TesterName", .limit = 60});
  kit::Caption(card, "SeverityLabel", "Developer_Severity", {.tone = kit::Tone::Muted});
  const auto severity = kit::Segments(card, "Severity",
                                      {{"Severity1", kit::Literal("1")},
                                       {"Severity3", kit::Literal("3")},
                                       {"Severity5", kit::Literal("5")}});
  for (int i = 0; i < severity.buttons.Count(); ++i) {
    severity.buttons[i]->onClick.Subscribe(manager, [&manager, i] { manager.ChooseSeverity(i); });
  }
  manager.severityMarks = severity.marks;
  kit::Button(card, "SubmitReport",
              {.label = "Developer_Submit", .onClick = {manager, &QAPlendoManager::Submit}});
  manager.form.SetActive(false);

  const auto button = kit::IconButton(layer, "QAButton",
                                      {.icon = "flag",
                                       .hue = kit::Hue::Red,
                                       .size = 96,
                                       .onClick = {manager, &QAPlendoManager::OpenForm}});
  button.node.Add<DraggableButton>();
  manager.button = button.node;
  manager.button.SetActive(false);
}

}  // namespace tresk::devtools
