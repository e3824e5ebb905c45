#include "platform/sdk/system_dialog.h"

#include "platform/engine/canvas/canvas.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/text/text.h"

namespace tresk::sdk {
namespace {

// The stand-ins' dialogs belong to this game, so they wear its paper, ink and buttons; this floor
// cannot reach the kit, so the pictures and colours are named here.
constexpr Color kInk = Color::Hex(0x4a2a16);
constexpr Color kOutline = Color::Hex(0x2a140a);
constexpr std::string_view kPaper = "ui/kit/popup";
constexpr std::string_view kAccept = "ui/kit/button_green";
constexpr std::string_view kDecline = "ui/kit/button_blue";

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
  button.targetGraphic = node.Add<Image>(accepts ? kAccept : kDecline);
  button.onClick.Subscribe(dialog, [&dialog, accepts] { dialog.Close(accepts); });
  AddLabel(node.AddChild("Label").Stretch(Insets::Symmetric(16, 8)), text, 32, Color::White());
  node.Find("Label").Get<Text>()->outline = {kOutline, 4};
}

}  // namespace

constexpr std::string_view kDialogName = "SystemDialog";

Task<bool> ShowSystemDialog(const DialogTexts& texts) {
  const BuildScope scope;
  const Node root = Scenes::Persistent()->Root().AddChild(std::string(kDialogName));
  auto& dialog = root.Add<SystemDialog>();
  root.Add<Canvas>(Sorting{"Overlay", std::numeric_limits<int>::max()});
  root.AddChild("Dimmer").Stretch().Add<Image>(Color::Black().WithAlpha(0.55f));

  const Node sheet = root.AddChild("Sheet").Place(anchor::kCenter, {}, {620, 400});
  sheet.Add<Image>(kPaper);
  AddLabel(sheet.AddChild("Title").DockTop(60, Insets::All(32)), texts.title, 38, kInk);
  // Under the title, however few its lines.
  const Node message =
      sheet.AddChild("Message").Stretch({.left = 32, .right = 32, .top = 112, .bottom = 136});
  AddLabel(message, texts.message, 28, kInk);
  message.Get<Text>()->SetAlignment(anchor::kTop);

  const Node accept = sheet.AddChild("Accept").DockBottom(88, Insets::All(32));
  AddButton(dialog, accept, texts.accept, true);
  if (!texts.decline.empty()) {
    accept.Place(anchor::kBottomRight, {-32, 32}, {268, 88});
    const Node decline = sheet.AddChild("Decline").Place(anchor::kBottomLeft, {32, 32}, {268, 88});
    AddButton(dialog, decline, texts.decline, false);
  }
  return dialog.answer.GetTask();
}

bool SystemDialogShown() {
  const auto persistent = Scenes::Persistent();
  if (!persistent) return false;
  const Node dialog = persistent->Root().Find(kDialogName);
  return dialog && dialog.ActiveSelf();
}

}  // namespace tresk::sdk
