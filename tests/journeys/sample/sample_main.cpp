// A game of one screen, on which the engine, the driver and `Player` are themselves tested.
// `sample_drive window` shows it in a window.

#include "main/command_line.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/services/preferences.h"
#include "platform/engine/text/text.h"
#include "platform/sdk/device_services.h"
#include "platform/sdk/install.h"

namespace tresk {
namespace {

// The balance lives in `Preferences`, not in a field, so that `Awake` shows in one run what an
// earlier run earned.
class Purse : public Component {
 public:
  Handle<Text> coins;

  void Awake() override { Show(); }
  void Earn() { StartRoutine(EarnSoon()); }
  void Share() { sdk::ShareSheet().Share("Play with me!", "https://example.com/tresk").Forget(); }
  // A failure that the game handles, and logs: one that nobody caught no test may expect.
  void Break() { LogException(InvalidOperationError("The purse is torn")); }

 private:
  Routine EarnSoon() {
    // Nothing is stored until this wait ends, and the balance is read only after it. Taps at 0 s
    // and 0.2 s therefore store 100 at 0.5 s and 200 at 0.7 s; a balance read before the wait
    // would lose one of them.
    co_await Delay(0.5);
    Preferences::SetInt("coins", Preferences::GetInt("coins") + 100);
    Show();
  }

  void Show() { coins->SetText(ToText(Preferences::GetInt("coins"))); }
};

// `name` is both the node's name, by which a test taps the button, and the words on its label, so
// changing one changes the other. Buttons are 110 high: a step of 140 in `y` leaves 30 between
// them.
void AddButton(const Node& parent, const std::string& name, float y, const Action<>& onClick) {
  const Node node = parent.AddChild(name).Place(anchor::kCenter, {0, y}, {400, 110});
  auto& button = node.Add<Button>();
  button.targetGraphic = node.Add<Image>("ui/kit/button_gold");
  button.onClick.Subscribe(onClick);
  node.AddChild("Label").Stretch().Add<Text>(name, 44, Color::Hex(0x4A2A10));
}

void BuildSampleScene(Node scene) {
  const Node panel = scene.AddChild("SamplePanel");
  panel.Add<Canvas>();
  auto& purse = panel.Add<Purse>();
  panel.AddChild("Felt").Stretch().Add<Image>(Color::Hex(0x14543A));
  // From left to right the cards stand at x -150, 0 and 150, turned by 12, 0 and -12, with
  // pictures 6, 16 and 26.
  for (int i = -1; i <= 1; ++i) {
    const float side = static_cast<float>(i);
    const Node card = panel.AddChild("Card").Place(anchor::kCenter, {side * 150, 380}, {150, 240});
    card.SetLocalRotation(side * -12);
    card.Add<Image>(Format("match/cards/{0}", 16 + 10 * i));
  }
  // The purse was added before this text existed. `Show` writes through the handle unchecked, so
  // it must be set before `Awake` runs.
  purse.coins =
      panel.AddChild("Coins").Place(anchor::kCenter, {0, 130}, {400, 100}).Add<Text>("", 72);
  AddButton(panel, "Earn", -50, {purse, &Purse::Earn});
  AddButton(panel, "Share", -190, {purse, &Purse::Share});
  AddButton(panel, "Break", -330, {purse, &Purse::Break});
}

void Install(AppBuilder& app) {
  app.AddScene("Sample", BuildSampleScene);
  app.SetFirstScene("Sample");
}

}  // namespace
}  // namespace tresk

int main(int argc, char** argv) {
  constexpr tresk::InstallFunction kFolders[] = {tresk::sdk::Install, tresk::Install};
  if (argc > 1 && std::string_view(argv[1]) == "window") {
    // Dropping the program's name leaves "window" in its place as the first argument.
    return tresk::PlayFromCommandLine(argc - 1, argv + 1, kFolders);
  }
  return tresk::DriveFromCommandLine(argc, argv, kFolders);
}
