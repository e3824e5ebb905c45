/*
 * Builds a yes/no dialog under the persistent scene's root and turns its outcome into a
 * `Task<bool>`. Both buttons and the optional timeout end in `SystemDialog::Close`, which
 * completes the one `answer` that the opener and later waiters share. No flag records that a
 * dialog is up: the queries at the end look for its node by name and test whether it is active.
 */
#include "platform/sdk/system_dialog.h"

#include "platform/base/delay.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/fitters.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/layout/linear_layout_group.h"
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
constexpr float kSheetWidth = 620;
// Less the padding of 4 above and 14 below, 70 remain for the label, whose centre sits 5 higher
// than the button's.
constexpr float kButtonHeight = 88;
/// Keeps a long answer off the button's rounded ends, and centred over the face above its lip.
constexpr Insets kButtonPadding{.left = 30, .right = 30, .top = 4, .bottom = 14};

class SystemDialog : public Component {
 public:
  TaskCompletionSource<bool> answer;

  // Hides the node first, since ShownDialog tests the active state, and answers last, so that code
  // resumed by the answer no longer finds this dialog shown. A second call cannot change the first
  // answer.
  void Close(bool accepted) {
    GetNode().SetActive(false);
    GetNode().Destroy();
    answer.TrySetResult(accepted);
  }
};

void AddLabel(Node node, const std::string& text, float size, Color color) {
  auto& label = node.Add<Text>(text, size, color);
  // The words come from the caller, so any markup in them is shown as plain characters.
  label.SetRichText(false);
  label.SetBestFit(20);
  label.SetOverflow(TextOverflow::Ellipsis);
}

void AddButton(SystemDialog& dialog, Node node, const std::string& text, bool accepts) {
  node.Add<LayoutElement>(LayoutSizes{0, 0, 1});  // the buttons share the row evenly
  auto& button = node.Add<Button>();
  button.targetGraphic = node.Add<Image>(accepts ? kAccept : kDecline);
  button.onClick.Subscribe(dialog, [&dialog, accepts] { dialog.Close(accepts); });
  AddLabel(node.AddChild("Label").Stretch(kButtonPadding), text, 32, Color::White());
  node.Find("Label").Get<Text>()->outline = {kOutline, 4};
}

}  // namespace

// Names the node at creation and finds it again in ShownDialog, so both must use this constant.
constexpr std::string_view kDialogName = "SystemDialog";

Task<bool> ShowSystemDialog(const DialogTexts& texts, TimeSpan givesUpAfter) {
  const BuildScope scope;
  const Node root = Scenes::Persistent()->Root().AddChild(std::string(kDialogName));
  auto& dialog = root.Add<SystemDialog>();
  root.Add<Canvas>(Sorting{"Overlay", std::numeric_limits<int>::max()});
  root.AddChild("Dimmer").Stretch().Add<Image>(Color::Black().WithAlpha(0.55f));

  // As tall as its words, so that a short question leaves no hole above the buttons.
  const Node sheet = root.AddChild("Sheet").Place(anchor::kCenter, {}, {kSheetWidth, 0});
  sheet.Add<Image>(kPaper);
  sheet.Add<VerticalLayoutGroup>(LinearLayout{.spacing = 24,
                                              .padding = Insets::All(32),
                                              .controlWidth = true,
                                              .controlHeight = true,
                                              .expandWidth = true});
  sheet.Add<ContentSizeFitter>(FitMode::Unconstrained, FitMode::PreferredSize);
  AddLabel(sheet.AddChild("Title"), texts.title, 38, kInk);
  AddLabel(sheet.AddChild("Message"), texts.message, 28, kInk);

  const Node buttons = sheet.AddChild("Buttons");
  buttons.Add<LayoutElement>(LayoutSizes{}, LayoutSizes{kButtonHeight, kButtonHeight, 0});
  // Of the sheet's 620, 556 remain inside its padding: two buttons get (556 - 20) / 2 = 268 each,
  // a lone Accept all 556.
  buttons.Add<HorizontalLayoutGroup>(LinearLayout{
      .spacing = 20, .controlWidth = true, .controlHeight = true, .expandWidth = true});
  // An empty decline text leaves one button, and then only the timeout can answer false.
  if (!texts.decline.empty()) AddButton(dialog, buttons.AddChild("Decline"), texts.decline, false);
  AddButton(dialog, buttons.AddChild("Accept"), texts.accept, true);
  if (givesUpAfter < TimeSpan::MaxValue()) {
    DelayRealTime(givesUpAfter).Then(&dialog, [&dialog] { dialog.Close(false); }).Forget();
  }
  return dialog.answer.GetTask();
}

namespace {

Node ShownDialog() {
  const auto persistent = Scenes::Persistent();
  // Before the persistent scene exists no dialog can be up, so the queries answer no instead of
  // failing.
  if (!persistent) return {};
  const Node dialog = persistent->Root().Find(kDialogName);
  return dialog && dialog.ActiveSelf() ? dialog : Node();
}

}  // namespace

bool SystemDialogShown() { return static_cast<bool>(ShownDialog()); }

Task<> UntilSystemDialogAnswered() {
  const Node dialog = ShownDialog();
  if (!dialog) co_return;
  // Waits on the same answer as the opener; whether it was yes or no is dropped, as only the
  // moment matters here.
  co_await Settled(dialog.Get<SystemDialog>()->answer.GetTask());
}

}  // namespace tresk::sdk
