/*
 * Builds the node tree of the older ladder screen and connects it to its components.
 * `BuildRewardedVideoPanel` makes the frame and the panel component first, since `BuildTile` needs
 * the panel for the handle that each tile keeps back to it. The tiles then go into a horizontal
 * scroll, between the path bar above and the indicator below. No player data is read here: texts
 * and pictures are starting values, and the components choose later what is shown. Clicks are
 * bound to the prize components' methods.
 */
#include "monetization/videos/legacy/rewarded_video_panel.h"
#include "navigation/screens.h"
#include "platform/base/format.h"
#include "platform/engine/canvas/canvas.h"
#include "store/currency/currency_panel.h"
#include "ui/kit/kit.h"
#include "ui/snap/snapped_scroll.h"
#include "ui/time/timer_controller.h"

namespace tresk::monetization {
namespace {

// Also the bound of the loop over `kStepIcons`, so a larger count needs as many more pictures
// there.
constexpr int kTiles = 4;
// Fixed for each tile, whatever number of videos the configuration asks for.
constexpr int kVideoMarks = 3;
// The picture of each step's prize.
constexpr const char* kStepIcons[] = {"coins", "tokens", "coin_bag", "chest"};

// Creates all three fills and leaves them active; showing just one is the work of
// `RewardedVideoBG`. The braces are evaluated in order, so the nodes are created as green,
// available, locked.
RewardedVideoBG AddBackground(const Node& tile, std::string name) {
  const auto layer = kit::Layer(tile, std::move(name));
  const auto paint = [&](std::string part, Color color) {
    const Node node = kit::Layer(layer, std::move(part)).node;
    node.Add<Image>(color);
    return node;
  };
  return {.green = paint("Green", Color::Hex(0x3f8f4f)),
          .available = paint("Available", Color::Hex(0xf4ecd8)),
          .locked = paint("Locked", Color::Hex(0x8a8272))};
}

// The clip's state bears the trigger's own name. Setting the trigger plays the clip once and the
// animator then returns to "Idle", ready for the next time.
Handle<Animator> OneShotAnimator(const Node& node, const std::string& trigger, Clip clip) {
  return node.Add<Animator>(AnimatorController()
                                .Trigger(trigger)
                                .State("Idle")
                                .State(trigger, std::move(clip))
                                .On(trigger)
                                .Then("Idle"));
}

Handle<store::CurrencyPanel> AddCurrency(const Node& parent, std::string name) {
  const auto amount = kit::Amount(parent, std::move(name));
  auto& panel = amount.node.Add<store::CurrencyPanel>();
  // The panel gets the whole amount as its value and the amount's icon as the single entry of its
  // icon list.
  panel.value = amount;
  panel.icons.Add(amount.icon);
  return panel;
}

// The index only names the node, counted from one: index 0 gives "Tile1". Handles that the
// component needs later are stored on `prize` as the nodes are made, so a node added here without
// being stored cannot be reached through it.
Handle<RewardedVideoPrize> BuildTile(const Node& row, int index, RewardedVideoPanel& panel) {
  const auto tile = kit::Column(row, Format("Tile{0}", index + 1), {.gap = kit::kTight});
  tile.Size(420, 560);
  auto& prize = tile.node.Add<RewardedVideoPrize>();
  prize.outerBackgrounds = AddBackground(tile, "Outer");
  const auto inner = kit::Card(tile, "Inner", {.gap = kit::kTight});
  prize.innerBackgrounds = AddBackground(inner, "Fill");
  // Each tile receives the pictures of all four steps, not just its own, so one has to be picked
  // when the tile is filled.
  for (int step = 0; step < kTiles; ++step) {
    prize.icons.Add(
        kit::Icon(inner, Format("Icon{0}", step + 1), {.sprite = kStepIcons[step], .size = 150})
            .node);
  }
  prize.shines = kit::Glyph(inner, "Shine", "star", {.size = 48, .tone = kit::Tone::Gold}).node;
  const auto lightsRow = kit::Row(inner, "Lights", {.gap = kit::kTight});
  for (int i = 0; i < 3; ++i) {
    const auto light =
        kit::Icon(lightsRow, Format("Light{0}", i + 1), {.sprite = "star", .size = 28});
    // With "Off" false the light fades to full alpha, and with it true to 0.3, each in 0.15
    // seconds. A dimmed light therefore stays faintly visible.
    prize.lights.Add(light.node.Add<Animator>(AnimatorController()
                                                  .Bool("Off")
                                                  .State("On", {anim::Alpha().To(1, 0.15f)})
                                                  .When("Off", false)
                                                  .State("Off", {anim::Alpha().To(0.3f, 0.15f)})
                                                  .When("Off")));
  }
  // The currency rows and the caption start hidden, because the tiles normally show the pictures
  // above instead.
  const auto multiple = kit::Row(inner, "Currencies", {.gap = kit::kGap}).Hidden();
  prize.multipleCurrencyContainer = multiple.node;
  prize.firstCurrency = AddCurrency(multiple, "First");
  prize.secondCurrency = AddCurrency(multiple, "Second");
  const auto single = kit::Row(inner, "Currency").Hidden();
  prize.singleCurrencyContainer = single.node;
  prize.singleCurrency = AddCurrency(single, "Single");
  prize.singleCurrencyText = kit::Caption(inner, "CurrencyText").Hidden();
  prize.singleButton = kit::Glyph(inner, "Single", "video", {.size = 56}).node;
  const auto marks = kit::Row(inner, "Videos", {.gap = kit::kTight});
  prize.multipleButtons = marks.node;
  for (int i = 0; i < kVideoMarks; ++i) {
    // The three marks of one video share a single 56 by 56 area and lie over each other, so
    // `RewardedVideoButton` must leave at most one of them visible.
    const auto slot = kit::Area(marks, Format("Video{0}", i + 1), {56, 56});
    prize.videoButtons.Add({
        .toSee = kit::Glyph(slot, "ToSee", "video", {.size = 48, .tone = kit::Tone::Gold}).node,
        .seen = kit::Glyph(slot, "Seen", "check", {.size = 48, .tone = kit::Tone::Good}).node,
        .notSeen =
            kit::Glyph(slot, "NotSeen", "video", {.size = 48, .tone = kit::Tone::Muted}).node,
    });
  }
  prize.redeemButton = kit::Button(inner, "Redeem",
                                   {.label = "VideoPanel_Redeem",
                                    .hue = kit::Hue::Gold,
                                    .small = true,
                                    .onClick = {prize, &RewardedVideoPrize::ClickPrize}})
                           .node;
  prize.redeemedLabel = kit::Caption(inner, "Redeemed", "VideoPanel_Slider_Completed").node;
  prize.comeBackLabel = kit::Caption(inner, "ComeBack", "VideoPanel_TopText_Timed").node;
  const auto timer = kit::Row(inner, "Timer", {.gap = kit::kTight});
  prize.timerContainer = timer.node;
  kit::Glyph(timer, "Clock", "clock", {.size = 36});
  prize.timerText = kit::Body(timer, "Time", kit::Literal("00:00"), {.oneLine = true});
  // On "Unlock" the timer row swells from 1 to 1.2 and goes back to 1, 0.3 seconds in all.
  prize.timerAnimator = OneShotAnimator(
      timer.node, "Unlock", {anim::Scale(1).To(1.2f, 0.15f).To(1, 0.15f).Of(timer.node)});
  const auto lock = kit::Column(inner, "Lock");
  prize.lockContainer = lock.node;
  kit::Icon(lock, "Icon", {.sprite = "lock", .size = 72});
  prize.lockAnimator = kit::Shake(lock.node);
  // The whole inner card calls the same method as the redeem button, so `ClickPrize` is reached
  // from either and cannot assume that the button was visible.
  kit::Tappable(inner, {prize, &RewardedVideoPrize::ClickPrize});
  prize.panel = panel;
  return prize;
}

}  // namespace

void BuildRewardedVideoPanel(Node node) {
  const auto frame = kit::PanelFrame(node, {.title = "VideoPanel_Title"});
  auto& panel = navigation::AddFiller<RewardedVideoPanel>(node);
  panel.timerController = node.Add<ui::TimerController>();
  panel.pathSlider = kit::ProgressBar(frame, "Path");
  const auto scroll = kit::ScrollList(frame, "Prizes", {.horizontal = true}).Height(600);
  // Tiles are added in ladder order, so a position in `Prizes` is also the step's index.
  for (int i = 0; i < kTiles; ++i) panel.Prizes.Add(BuildTile(scroll, i, panel));
  panel.snapScroll = scroll.Add<ui::SnappedScroll>();
  panel.centeredSlider = kit::ProgressBar(frame, "Indicator");

  // Makes a full-size cover with a dimmer and a spinner. It is a child of the panel's node rather
  // than of the frame, and so stretches over the whole panel.
  const auto cover = [&](std::string name) {
    const Node spinner = node.AddChild(std::move(name)).Stretch();
    // Without the override a nested canvas is drawn in its parent's order, and its own sorting
    // layer would have no effect.
    spinner.Add<Canvas>(Sorting{"Over All"}).overrideSorting = true;
    kit::Dimmer(spinner);
    kit::Spinner(spinner);
    // Covers start switched off; the panel turns them on for the time of a request.
    spinner.SetActive(false);
    return spinner;
  };
  panel.redeemSpinner = cover("RedeemSpinner");
  panel.loadSpinner = cover("LoadSpinner");
}

}  // namespace tresk::monetization
