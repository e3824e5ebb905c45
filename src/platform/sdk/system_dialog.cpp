#include "platform/sdk/system_dialog.h"

#include "platform/engine/canvas/canvas.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/text/text.h"

namespace tresk::sdk {
namespace {

// Deliberately not the game's theme: this stands for the phone's own look.
constexpr Color kSheet = Color::Hex(0xF7F7FA);
constexpr Color kInk = Color::Hex(0x202124);
constexpr Color kAccent = Color::Hex(0x1A6DE0);
constexpr Color kQuiet = Color::Hex(0x6B7078);
constexpr std::string_view kRounded = "ui/shapes/rounded";

class SystemDialog : public Component {
 public:
  TaskCompletionSource<bool> answer;

  void Close(bool accepted) {
    GetNode().SetActive(false);
    GetNode().Destroy();
    answer.TrySetResult(accepted);
  }
};

void AddLabel(Node node, const std::string& text, float size, Color color) {
  auto& label = node.Add<Text>(text, size, color);
  label.SetRichText(false);
  label.SetBestFit(20);
  label.SetOverflow(TextOverflow::Ellipsis);
}

void AddButton(SystemDialog& dialog, Node node, const std::string& text, bool accepts) {
  auto& button = node.Add<Button>();
  button.targetGraphic = node.Add<Image>(kRounded, accepts ? kAccent : kQuiet);
  button.onClick.Subscribe(dialog, [&dialog, accepts] { dialog.Close(accepts); });
  AddLabel(node.AddChild("Label").Stretch(Insets::Symmetric(16, 8)), text, 30, Color::White());
}

}  // namespace

Task<bool> ShowSystemDialog(const DialogTexts& texts) {
  const BuildScope scope;
  const Node root = Scenes::Persistent()->Root().AddChild("SystemDialog");
  auto& dialog = root.Add<SystemDialog>();
  root.Add<Canvas>(Sorting{"Overlay", std::numeric_limits<int>::max()});
  root.AddChild("Dimmer").Stretch().Add<Image>(Color::Black().WithAlpha(0.55f));

  const Node sheet = root.AddChild("Sheet").Place(anchor::kCenter, {}, {620, 460});
  sheet.Add<Image>(kRounded, kSheet);
  AddLabel(sheet.AddChild("Title").DockTop(60, Insets::All(32)), texts.title, 38, kInk);
  AddLabel(sheet.AddChild("Message").Stretch({32, 32, 104, 136}), texts.message, 28, kInk);

  const Node accept = sheet.AddChild("Accept").DockBottom(88, Insets::All(32));
  AddButton(dialog, accept, texts.accept, true);
  if (!texts.decline.empty()) {
    accept.Place(anchor::kBottomRight, {-32, 32}, {268, 88});
    const Node decline = sheet.AddChild("Decline").Place(anchor::kBottomLeft, {32, 32}, {268, 88});
    AddButton(dialog, decline, texts.decline, false);
  }
  return dialog.answer.GetTask();
}

}  // namespace tresk::sdk
