#include "ftue/hints/hint_balloon.h"
#include "ftue/locks/locked_features.h"
#include "monetization/chest/free_chest_badges.h"
#include "monetization/chest/free_chest_views.h"
#include "navigation/screens.h"
#include "platform/base/format.h"
#include "platform/engine/layout/layout_element.h"
#include "store/currency/currency_panel.h"
#include "support/badges/notification_displayer.h"
#include "ui/kit/kit.h"

namespace tresk::monetization {

void BuildFreeCoinsPopup(Node popup) {
  auto& filler = navigation::AddFiller<FreeChestPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "FreeChest_Title"});
  const auto stage = kit::Area(card, "Chest", {300, 260});
  // The prize chest fits itself, glow and all, to the stage that holds it.
  filler.chestContainer = kit::Layer(stage, "ChestContainer");
  filler.chestSpinner = kit::Spinner(stage).Hidden().node;
  kit::Tappable(stage, {filler, &FreeChestPopupFiller::OpenChest});
  filler.touchToOpen = kit::Body(card, "TouchToOpen", "FreeChest_TouchToOpen").node;

  const auto summary = kit::Row(card, "PrizeSummary", {.gap = kit::kGap});
  filler.prizeSummary = summary.node;
  for (int i = 0; i < 3; ++i) {
    const auto amount = kit::Amount(summary, Format("Prize{0}", i + 1));
    auto& panel = amount.node.Add<store::CurrencyPanel>();
    panel.value = amount;
    panel.icons.Add(amount.icon);
    filler.prizes.Add(panel);
  }
  summary.node.SetActive(false);

  const auto countdown = kit::Countdown(card, "Timer", "FreeChest_NextIn");
  filler.timer = countdown;
  filler.timerSlider = kit::ProgressBar(card, "TimerSlider");
  const auto reduce = kit::Button(card, "ReduceTime",
                                  {.label = "Chest_SaveHours",
                                   .icon = "play",
                                   .hue = kit::Hue::Gold,
                                   .onClick = {filler, &FreeChestPopupFiller::WatchVideo}});
  filler.reduceTimeButton = reduce.node;
  filler.reduceTimeText = reduce.label;
}

namespace {

/// Below the leagues' level the chest shows its lock and the level that opens it; a tap on the
/// lock brings a balloon that says so. The face changes as soon as the level is reached.
void AddLockedFace(Node area, Node chest, Node button) {
  auto& lock = area.Add<ftue::LockedFeatureAnimatorBased>();
  lock.feature = std::string(ftue::LockedFeaturesConfig::LEAGUES_ID);
  lock.featureUnlockFormat = "Ftue_LockedAtLevel";
  const auto locked = kit::Row(area, "Locked");
  kit::Icon(locked, "Lock", {.sprite = "lock", .size = 96});
  const auto column = kit::Column(locked, "Column", {.gap = kit::kTight});
  kit::Heading(column, "Title", "FreeChest_Title");
  const auto level = kit::Row(column, "LevelRow", {.gap = kit::kTight, .align = anchor::kLeft});
  kit::Caption(level, "Label", "FreeChest_UnlocksAtLevel");
  lock.minLevelText = kit::Display(level, "Level");
  kit::Space(locked, 0).Grow();
  kit::Tappable(locked, {lock, &ftue::LockedFeatureAnimatorBased::OnClick});

  // Over the card, as a hint is; it takes no touches.
  const auto balloon = kit::LockBalloon(area, anchor::kRight, {-24, 0});
  lock.featureNameText = balloon.message;
  lock.balloon = balloon.fade;

  const auto face = [&](bool isLocked) {
    return Clip{anim::Active(isLocked).Of(locked.node), anim::Active(!isLocked).Of(chest),
                anim::Active(!isLocked).Of(button)};
  };
  lock.animator = kit::LockSwitch(area, face(true), face(false));
}

}  // namespace

FreeChestStoreFiller& BuildFreeChestStoreArea(Node list) {
  const auto area = kit::Card(list, "FreeChest", {.gap = kit::kTight});
  auto& filler = area.node.Add<FreeChestStoreFiller>();
  const auto row = kit::Row(area, "Row");
  const auto chest = kit::Area(row, "Chest", {120, 120});
  // The chest pops in once it is made.
  const Node pop = kit::Layer(chest, "Pop");
  pop.SetLocalScale(0);
  filler.elementsToScale.Add(pop);
  filler.chestContainer = kit::Layer(pop, "ChestContainer");
  filler.spinner = kit::Spinner(chest, "Spinner", 64).node;
  // 1 while a chest is ready.
  auto& badge = chest.node.Add<support::NotificationDisplayer>();
  const auto count = kit::Badge(chest, "Count", kit::Literal("0"));
  badge.sourceList = {Handle<support::INotificationSource>(Shared<FreeChestNotificationSource>())};
  badge.count = count;
  badge.notification = count.node;
  count.node.SetActive(false);
  const auto column = kit::Column(row, "Column", {.gap = kit::kTight}).Grow();
  kit::Heading(column, "Title", "FreeChest_Title");
  const auto timer = kit::Column(column, "TimerArea", {.gap = kit::kTight});
  filler.timerArea = timer.node;
  filler.timer = kit::Countdown(timer, "Timer", "FreeChest_NextIn");
  filler.slider = kit::ProgressBar(timer, "Slider");
  filler.mainButton = kit::Tappable(row, {filler, &FreeChestStoreFiller::ButtonOnClick});

  const auto bottom = kit::Column(area, "BottomArea");
  filler.bottomArea = bottom.node;
  const auto button = kit::Button(
      bottom, "FreeChestButton",
      {.label = "FreeChest_Open", .onClick = {filler, &FreeChestStoreFiller::ButtonOnClick}});
  filler.watchVideoButton = button;
  filler.buttonLabel = button.label;
  AddLockedFace(area.node, row.node, button.node);
  return filler;
}

void AddFreeChestHint(Node storeButton) {
  // Beside the button: above it are the logo and the events' buttons, below it Play. A small
  // chest before the words on one line keeps the bubble as low as a line.
  auto& hint = ftue::AddHintBalloon(storeButton, ftue::HintBalloonManager::Type::FreeCoins,
                                    "FreeChest_HintReady", {},
                                    {.drop = 0, .right = true, .width = 330, .name = "ChestHint"});
  auto& filler = hint.balloon.Add<FreeChestHintBalloonFiller>();
  const auto row = kit::Row(hint.balloon, "Row", {.gap = kit::kTight});
  const auto area = kit::Area(row, "ChestArea", {48, 44});
  // The prize chest takes its picture down to the room it is given.
  filler.parent = kit::Layer(area, "Chest");
  filler.chestSpinner = kit::Spinner(area).Hidden().node;
  if (const Node words = hint.balloon.Find("Text")) {
    words.SetParent(row.node);
    words.GetOrAdd<LayoutElement>().SetFlexibleWidth(1);
  }
}

}  // namespace tresk::monetization
