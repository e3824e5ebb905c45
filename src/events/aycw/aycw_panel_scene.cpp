#include <tuple>

#include "events/aycw/aycw_panel.h"
#include "events/aycw/aycw_views.h"
#include "navigation/screens.h"
#include "platform/base/format.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/particles/particle_system.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "platform/engine/text/text.h"
#include "store/catalogue/price_labels.h"
#include "store/currency/currency_panel.h"
#include "store/prizes/chest/prize_chest.h"
#include "store/prizes/extended_prize_filler.h"
#include "store/prizes/prize_tiles.h"
#include "ui/kit/building.h"
#include "ui/kit/kit.h"
#include "ui/objects/selectors.h"
#include "ui/screen/container_manager.h"
#include "ui/time/timer_controller.h"
#include "ui/time/timer_views.h"

namespace tresk::events {
namespace {

constexpr char kArt[] = "events/aycw/";
LeafSprites Sprites() {
  return {"events/aycw/leaf_idle", "events/aycw/leaf_success", "events/aycw/leaf_failure"};
}
constexpr float kLeafWidth = 220;

std::string Art(std::string_view name) { return std::string(kArt) + std::string(name); }

constexpr float kRowWidth = 672;
constexpr float kStalkWidth = 120;
/// The play card's height and its margin.
constexpr float kCardRoom = 320;
/// How far a leaf's centre stands from the stalk's.
constexpr float kLeafOffset = kStalkWidth / 2 + kLeafWidth / 2 - 16;
/// The goal's leaf, its stem under the stalk's edge as a step's leaf has it.
constexpr float kGoalLeafWidth = 124;
constexpr float kGoalLeafOffset = kStalkWidth / 2 + kGoalLeafWidth / 2 - 15;

/// A row of the stalk: its piece of stalk in the middle.
Node StalkRow(Node node, float height) {
  node.GetOrAdd<LayoutElement>().SetMinHeight(height);
  const auto area = kit::Area(kit::AsRow(node, {.gap = 0}), "Row", {kRowWidth, height});
  kit::Picture(area, "Stalk", Art("stalk"), kStalkWidth).Height(height);
  return area.node;
}

void BuildLeaf(Node node, bool left) {
  auto& leaf = node.Add<AYCWLeaf>();
  const Node row = StalkRow(node, 110);
  const auto picture = kit::Picture(row, "Picture", Sprites().idle, kLeafWidth)
                           .At(anchor::kCenter, {left ? -kLeafOffset : kLeafOffset, 0});
  if (left) picture.node.SetLocalScale({-1, 1});
  leaf.leafImage = picture;
  leaf.sprites = Sprites();
  const auto marks =
      kit::Layer(row, "Marks").At(anchor::kCenter, {left ? -kLeafOffset : kLeafOffset, 0});
  leaf.number = kit::Number(marks, "Number");
  leaf.success = kit::Glyph(marks, "Success", "check", {.size = 48}).node;
  leaf.failure = kit::Glyph(marks, "Failure", "close", {.size = 48, .tone = kit::Tone::Bad}).node;
  leaf.playerPositionPlaceholder = kit::Area(row, "Player", {1, 1}).node;
  kit::place::At(leaf.playerPositionPlaceholder, anchor::kCenter,
                 {left ? -kLeafOffset - 56 : kLeafOffset + 56, 40});
}

void BuildInsuranceLeaf(Node node, bool left) {
  auto& leaf = node.Add<AYCWInsuranceLeaf>();
  const Node row = StalkRow(node, 200);
  const float side = left ? -1 : 1;
  kit::Picture(row, "Leaf", Art("leaf_insurance"), kGoalLeafWidth)
      .At(anchor::kCenter, {side * kGoalLeafOffset, 0})
      .node.SetLocalScale({side, 1});
  // The goal's card at its leaf's tip, on the leaf's side: the leaf, which has no number, reads
  // as the goal's step. A card of one prize stands clear of the tip, whole in a phone's window.
  // Prizes that would not stand so side by side stand one above another.
  const float home = side * (kStalkWidth / 2 + 198);
  const auto card = kit::Card(row, "Insurance", {.gap = 4, .padding = Insets::All(10)})
                        .At(anchor::kCenter, {home, 0});
  auto& inView = card.node.Add<AYCWGoalCardInView>();
  inView.home = home;
  inView.tip = kGoalLeafOffset + kGoalLeafWidth / 2;
  leaf.label = kit::Caption(card, "Label", "AYCW_Insurance");
  const Node prizes = kit::detail::Make(card, "Prizes");
  inView.prizes = prizes.Add<AYCWGoalPrizesLayout>(LinearLayout{.spacing = kit::kTight,
                                                                .alignment = anchor::kCenter,
                                                                .controlWidth = true,
                                                                .controlHeight = true});
  prizes.GetOrAdd<LayoutElement>().SetFlexibleWidth(1);
  leaf.prizeFiller = prizes.Add<store::ExtendedPrizeFiller>();
  leaf.colors = {.idle = kit::color::kInk, .gained = kit::color::kGreen};
  leaf.animator = card.node.Add<Animator>(AnimatorController().OneShot(
      "Pulse", Clip{anim::Scale(1).To(1.2f, 0.12f).To(1, 0.3f, Ease::OutBack)}));
  leaf.userPlaceholder = kit::Area(row, "Player", {1, 1}).node;
  kit::place::At(leaf.userPlaceholder, anchor::kCenter, {side * kGoalLeafOffset, 50});
}

/// How long the giant stays awake after a tap on the castle.
constexpr float kSecondsAwake = 3;

/// Leaves blown off the castle, fluttering down.
Handle<ParticleSystem> FallingLeaves(Node castle) {
  ParticleSettings settings;
  settings.sprite = Sprite::Load(Art("leaf_idle"));
  settings.lifetime = {1.2f, 1.8f};
  settings.size = {28, 44};
  settings.speed = {120, 260};
  settings.direction = -90;
  settings.spread = 120;
  settings.spin = {-180, 180};
  settings.gravity = 240;
  return castle.AddChild("Foglie").Add<ParticleSystem>(settings);
}

/// Shakes at the trigger "Shake".
Handle<Animator> Shaking(Node node) {
  Clip clip{anim::Rotate(0).To(4, 0.06f).To(-4, 0.12f).To(3, 0.1f).To(0, 0.08f)};
  return node.Add<Animator>(AnimatorController().OneShot("Shake", std::move(clip)));
}

}  // namespace

Handle<store::SingleItemPriceSetter> BuildContinuePrice(Node button) {
  const auto setter = store::ItemPrice(button, "Price");
  // A price in the store's money is a text of its own: the amount's label belongs to the panel.
  const auto storePrice = kit::Body(button, "StorePrice");
  storePrice.node.SetActive(false);
  setter->priceText = storePrice;
  return setter;
}

namespace {

/// The castle at the top of the stalk: the giant, the round's jackpot, the leaves that a tap blows
/// off it and the fireworks that greet the player there. The sky's clouds hang under it.
struct ClimbCastle {
  Node column;
  Node art;
  Handle<AYCWCastleFiller> filler;
};

ClimbCastle BuildClimbCastle(Node scroll, AYCWFiller& filler, Node sky, Node clouds) {
  const auto castle = kit::Column(scroll, "Castle", {.gap = 0});
  auto& castleFiller = castle.node.Add<AYCWCastleFiller>();
  // Behind the castle.
  castleFiller.fireworks = kit::Rays(castle, 300).node;
  castleFiller.fireworks.SetActive(false);
  const auto castleArt = kit::Picture(castle, "Castle", Art("castle"), 300);
  castleFiller.giant = kit::Icon(castleArt, "Giant", {.sprite = "star", .size = 64})
                           .At(anchor::kTopRight, {-24, -40})
                           .node;
  // The jackpot's air above its cards is its own: a view whose top stands on the row shows none of
  // the castle's foot over the cards.
  const auto jackpot =
      kit::Row(castle, "Jackpot", {.gap = kit::kTight, .padding = {.top = kit::kTight}});
  filler.chestPreviewFiller = jackpot.node.Add<store::ExtendedPrizeFiller>();
  filler.topPrize = jackpot.node;
  // The clouds hang under the castle, and stay at the top of the sky once it has scrolled away.
  auto& cloudsAnchor = clouds.Add<AYCWCastleAnchor>();
  cloudsAnchor.anchor = kit::Area(castleArt, "CloudLine", {1, 1}).At(anchor::kBottom, {0, 60}).node;
  cloudsAnchor.reference = sky;
  castleFiller.foglie = FallingLeaves(castleArt);
  castleFiller.castleAnimator = Shaking(castleArt);
  kit::Tappable(castleArt, {castleFiller, [&castleFiller] {
                              castleFiller.WakeOnClick(kSecondsAwake);
                              castleFiller.EmitFoglie();
                            }});
  filler.castleFiller = castleFiller;
  return {castle.node, castleArt.node, castleFiller};
}

/// The sky and the stalk that climbs it, a leaf a step, from the ground to the castle, with the
/// player's marker on it. Gives the castle's picture.
Node BuildClimbStalk(Node panel, const kit::Frame& frame, AYCWFiller& filler) {
  const auto sky = kit::Layer(frame, "Sky");
  const auto clouds = kit::Picture(sky, "Clouds", Art("clouds"), 720).At(anchor::kTop);
  filler.cloudsAnimator = kit::ShowHide(clouds.node, {.entrance = kit::Entrance::FromTop});
  const auto scroll = kit::ScrollList(frame, "Stalk", {.gap = 0});
  filler.scroll = scroll;
  // The sky's blocks, behind the whole stalk, one for every few leaves.
  const auto blocks = kit::AsColumn(kit::Layer(scroll, "Blocks"), {.gap = 0, .even = true});
  const ClimbCastle castle = BuildClimbCastle(scroll, filler, sky, clouds.node);
  const auto leaves = kit::Column(scroll, "Leaves", {.gap = 0});
  auto& stalk = leaves.node.Add<AYCWStalkLayout>();
  stalk.leavesContainer = leaves;
  stalk.centerBlockPlaceholder = kit::Area(blocks, "Placeholder", {0, 0}).node;
  stalk.centerBlockPrefab = [](Node node) {
    kit::Picture(kit::AsColumn(node, {.gap = 0}), "Sky", Art("sky_block"), kRowWidth);
  };
  stalk.leafLeftPrefab = [](Node node) { BuildLeaf(node, true); };
  stalk.leafRightPrefab = [](Node node) { BuildLeaf(node, false); };
  stalk.insuranceLeftPrefab = [](Node node) { BuildInsuranceLeaf(node, true); };
  stalk.insuranceRightPrefab = [](Node node) { BuildInsuranceLeaf(node, false); };
  filler.stalkLayout = stalk;
  kit::Picture(scroll, "Ground", Art("stalk"), kStalkWidth).Height(80);
  // Room under the foot for the card that lies over the stalk, so the first leaf can rise above
  // it whatever the card holds.
  kit::Space(scroll, kCardRoom);

  auto& marker = panel.Add<AYCWUserPositionAnimator>();
  marker.stalkLayout = stalk;
  marker.scroll = scroll;
  marker.castleUserPositionPlaceholder =
      kit::Area(castle.art, "Player", {1, 1}).At(anchor::kCenter, {0, -30}).node;
  marker.userPosition = kit::Picture(frame, "Marker", Art("marker"), 64).node;
  filler.userPositionAnimator = marker;
  auto& fireworks = castle.column.Add<AYCWFireworks>();
  fireworks.fireworks = {castle.filler->fireworks};
  marker.OnUserInCastle.Subscribe(fireworks, &AYCWFireworks::EnableFireWorks);
  return castle.art;
}

/// The insurance that the climb holds, with the rules' button.
void BuildClimbHeld(Node panel, Node bottom, AYCWFiller& filler) {
  const auto held = kit::Row(bottom, "Held", {.gap = kit::kTight});
  kit::Caption(held, "Caption", "AYCW_InsuranceHeld");
  filler.insurancePrizeFillers =
      kit::Row(held, "Prizes", {.gap = kit::kTight}).node.Add<store::ExtendedPrizeFiller>();
  auto& flight = panel.Add<AYCWInsuranceCurrencyGainedAnimator>();
  flight.insurancePrizeFiller = filler.insurancePrizeFillers;
  filler.insuranceCurrencyGainedAnimator = flight;
  kit::IconButton(held, "Rules",
                  {.icon = "info", .size = 64, .onClick = {filler, &AYCWFiller::OpenRules}});
  filler.objectToDisableIfNotStarted = held.node;
}

/// After a lost match: go on for a price, or start again, with the insurance kept or without.
Node BuildClimbMatchLost(Node bottom, AYCWFiller& filler) {
  const auto lost = kit::Column(bottom, "match_lost", {.gap = kit::kTight});
  auto& lostFiller = lost.node.Add<AYCWMatchLostOverlayFiller>();
  kit::Heading(lost, "Title", "AYCW_MatchLost_Title");
  // The two layouts, each with its continue and restart.
  const auto buttons = [&](Node variant) {
    const auto column = kit::Column(variant, "Buttons", {.gap = kit::kTight});
    const auto keepGoing =
        kit::Button(column, "Continue",
                    {.label = "AYCW_MatchLost_Continue",
                     .hue = kit::Hue::Gold,
                     .onClick = {lostFiller, &AYCWMatchLostOverlayFiller::ContinueOnClick}});
    const auto restart = kit::SecondaryButton(
        column, "Restart", {.onClick = {lostFiller, &AYCWMatchLostOverlayFiller::RestartOnClick}});
    return std::tuple{Handle<Button>(keepGoing), BuildContinuePrice(keepGoing.node),
                      kit::Spinner(keepGoing.node, "Spinner", 40).node, restart.label};
  };
  lostFiller.withInsurance = kit::Column(lost, "WithInsurance", {.gap = kit::kTight}).node;
  const auto kept = kit::Row(lostFiller.withInsurance, "Kept", {.gap = kit::kTight});
  kit::Caption(kept, "Caption", "AYCW_MatchLost_Insurance");
  lostFiller.insurancePrizeFillers =
      kit::Row(kept, "Prizes").node.Add<store::ExtendedPrizeFiller>();
  std::tie(lostFiller.buttonA, lostFiller.keepGoingPriceSetterA, lostFiller.spinnerA,
           lostFiller.restartButtonTextA) = buttons(lostFiller.withInsurance);
  lostFiller.withoutInsurance = kit::Column(lost, "WithoutInsurance", {.gap = kit::kTight}).node;
  kit::Caption(lostFiller.withoutInsurance, "Caption", "AYCW_MatchLost_NoGoal");
  std::tie(lostFiller.buttonB, lostFiller.keepGoingPriceSetterB, lostFiller.spinnerB,
           lostFiller.restartButtonTextB) = buttons(lostFiller.withoutInsurance);
  filler.matchLostFiller = lostFiller;
  return lost.node;
}

/// At the top: the chest to open, which then stands open on the castle.
Node BuildClimbRedeem(Node bottom, Node castleArt, AYCWFiller& filler) {
  const auto redeem = kit::Column(bottom, "redeem_prize", {.gap = kit::kTight});
  auto& redeemFiller = redeem.node.Add<AYCWFinalRedeemOverlayFiller>();
  redeemFiller.toRedeemArea =
      kit::Button(redeem, "OpenChest",
                  {.label = "AYCW_OpenChest",
                   .hue = kit::Hue::Gold,
                   .onClick = {redeemFiller, &AYCWFinalRedeemOverlayFiller::RedeemOnClick}})
          .node;
  redeemFiller.redeemedArea = kit::Caption(redeem, "Redeemed", "AYCW_Redeemed").node;
  // The castle's chest stands open once redeemed.
  const auto chestArt = kit::Area(castleArt, "Chest", {96, 96}).At(anchor::kBottomRight, {20, 30});
  const Node shut = kit::Icon(chestArt, "Shut", {"ui/things/chest", 96}).node;
  const Node open = kit::Icon(chestArt, "Open", {"ui/things/chest_open", 96}).node;
  auto& chestAnim = chestArt.node.Add<AYCWChestAnimatorController>();
  chestAnim.key = "aycw_chest";
  chestAnim.animator = chestArt.node.Add<Animator>(AnimatorController().Switch(
      "opened",
      Clip{anim::Active(false).Set(true, 0).Of(open), anim::Active(true).Set(false, 0).Of(shut)},
      Clip{anim::Active(true).Set(true, 0).Of(shut), anim::Active(false).Set(false, 0).Of(open)}));
  redeemFiller.chestAnim = chestAnim;
  filler.finalRedeemFiller = redeemFiller;
  return redeem.node;
}

/// Once the round is over: what the climb held, to redeem.
Node BuildClimbEnded(Node bottom, AYCWFiller& filler) {
  const auto ended = kit::Column(bottom, "ended", {.gap = kit::kTight});
  auto& endFiller = ended.node.Add<AYCWEndEventOverlayFiller>();
  endFiller.overArea = kit::Body(ended, "Over", "AYCW_Ended_Message").node;
  endFiller.overlayArea = kit::Column(ended, "Overlay", {.gap = kit::kTight}).node;
  kit::Heading(endFiller.overlayArea, "Title", "AYCW_EndEventOverlay_Title");
  endFiller.insuranceArea = kit::Row(endFiller.overlayArea, "Insurance").node;
  endFiller.insurancePrizeFillers = endFiller.insuranceArea.Add<store::ExtendedPrizeFiller>();
  endFiller.chestArea =
      kit::Icon(endFiller.overlayArea, "Chest", {.sprite = "chest", .size = 96}).node;
  endFiller.redeemLimitText = kit::Caption(endFiller.overlayArea, "Limit");
  kit::Button(endFiller.overlayArea, "Redeem",
              {.label = "AYCW_Redeem",
               .hue = kit::Hue::Gold,
               .onClick = {endFiller, &AYCWEndEventOverlayFiller::RedeemOnClick}});
  filler.endEventFiller = endFiller;
  return ended.node;
}

/// Before the round is played: the countdown to its start.
Node BuildClimbNotStarted(Node bottom, AYCWFiller& filler) {
  const auto notStarted = kit::Column(bottom, "event_not_started", {.gap = kit::kTight});
  auto& notStartedFiller = notStarted.node.Add<AYCWEventNotStartedFiller>();
  kit::Heading(notStarted, "Title", "AYCW_NotStarted_Title");
  const auto countdown = kit::Countdown(notStarted, "Countdown");
  notStartedFiller.timer = countdown;
  countdown->OnEndTimer.Subscribe(notStartedFiller, &AYCWEventNotStartedFiller::OnTimerEnd);
  filler.eventNotStartedFiller = notStartedFiller;
  return notStarted.node;
}

/// The card over the stalk's foot: the insurance held, and one layer for each state of the climb.
/// The stalk keeps its height as the card changes with the state.
void BuildClimbCard(Node panel, const kit::Frame& frame, AYCWFiller& filler, Node castleArt,
                    ui::UILayerController& layers) {
  const auto bottom = kit::Card(frame, "Bottom", {.gap = kit::kTight})
                          .At(anchor::kBottom, {0, kit::kMargin})
                          .Width(kRowWidth);
  filler.objectToDisableNoContext = bottom.node;
  filler.overTheStalk = bottom.node;
  BuildClimbHeld(panel, bottom, filler);
  const auto playNow = kit::Column(bottom, "play_now", {.gap = kit::kTight});
  filler.playNowButton = kit::Button(
      playNow, "Play",
      {.label = "AYCW_PlayNow", .icon = "play", .onClick = {filler, &AYCWFiller::PlayNow}});
  for (const Node& layer :
       {playNow.node, BuildClimbMatchLost(bottom, filler),
        BuildClimbRedeem(bottom, castleArt, filler), BuildClimbEnded(bottom, filler),
        BuildClimbNotStarted(bottom, filler)}) {
    layers.layers.Add({layer.Name(), {layer}});
    layer.SetActive(false);
  }
}

}  // namespace

void BuildAYCWMainPanel(Node panel) {
  auto& filler = navigation::AddFiller<AYCWFiller>(panel);
  const auto frame = kit::PanelFrame(panel, {.title = "AYCW_Title"});
  frame.screen.Add<ui::NewContainerManager>();  // above the banner
  auto& layers = panel.Add<ui::UILayerController>();
  filler.layerController = layers;
  const Node castleArt = BuildClimbStalk(panel, frame, filler);
  BuildClimbCard(panel, frame, filler, castleArt, layers);
}

void BuildAYCWPrizePanel(Node panel) {
  auto& filler = navigation::AddFiller<AYCWChestPrizeFiller>(panel);
  const auto frame = kit::Overlay(panel, {.deepDim = true});
  kit::Display(frame, "Title", "AYCW_OpenChest");
  const auto stage = kit::Area(frame, "Stage", {420, 360});
  filler.chest = Instantiate<store::PrizeChest>(store::BuildPrizeChest, stage, "Chest");
  kit::Tappable(stage, {filler, &AYCWChestPrizeFiller::OpenChest});
  filler.jackpotPrizeFiller =
      kit::Row(frame, "Jackpot", {.gap = kit::kTight}).node.Add<store::ExtendedPrizeFiller>();
  const auto summary = kit::Row(frame, "Summary", {.gap = kit::kTight});
  filler.prizeFiller = summary.node.Add<store::ExtendedPrizeFiller>();
  for (int i = 0; i < 4; ++i) {
    filler.summaryElements.Add(kit::Area(summary, Format("Prize{0}", i + 1), {120, 150}).node);
  }
}

}  // namespace tresk::events
