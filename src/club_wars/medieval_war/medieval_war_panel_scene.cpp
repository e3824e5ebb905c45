#include "club_wars/gems/gems_screens.h"
#include "club_wars/intermediate_prizes/intermediate_prize_screens.h"
#include "club_wars/medieval_war/medieval_war_end.h"
#include "club_wars/medieval_war/medieval_war_ladder.h"
#include "club_wars/medieval_war/medieval_war_panel.h"
#include "club_wars/medieval_war/medieval_war_store.h"
#include "club_wars/medieval_war/screens/medieval_war_castle.h"
#include "club_wars/medieval_war/screens/medieval_war_overlays.h"
#include "events/framework/home_buttons.h"
#include "navigation/screens.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/layout/layout_element.h"
#include "ui/animation/animator_proxy.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"

namespace tresk::club_wars {
namespace {

/// A button with a mark that lights up while it has news.
Handle<ui::AnimatorProxy> NewsButton(Node parent, std::string name, const char* icon,
                                     Action<> onClick) {
  const auto button = kit::IconButton(parent, std::move(name),
                                      {.icon = icon, .hue = kit::Hue::Blue, .onClick = onClick});
  const auto badge = kit::Badge(button, "Mark", kit::Literal("!"));
  badge.node.GetOrAdd<LayoutElement>().SetIgnoreLayout(true);
  kit::place::At(badge.node, {1, 1}, {-4, -4});
  auto& proxy = badge.node.Add<ui::AnimatorProxy>();
  proxy.animator = kit::ShowHide(badge.node, {.entrance = kit::Entrance::Pop});
  proxy.animator->SetController(AnimatorController()
                                    .Bool("Notification", false)
                                    .Switch("Notification", kit::EnterClip(kit::Entrance::Pop),
                                            kit::LeaveClip(kit::Entrance::Pop)));
  return proxy;
}

}  // namespace

void BuildMedievalWarPanel(Node panel) {
  auto& filler = navigation::AddFiller<MedievalWarPanelFiller>(panel);
  const auto frame = kit::PanelFrame(panel, {.title = "MedievalWar_Title"});
  frame.screen.Add<ui::NewContainerManager>();  // above the banner
  const auto head = kit::Row(frame, "Head", {.gap = kit::kTight});
  filler.bombText = kit::CurrencyChip(
      head, "Bombs",
      {.icon = kBombIcon, .width = 200, .onAdd = {filler, &MedievalWarPanelFiller::OpenStore}});
  filler.timerController = kit::Countdown(head, "EventEnd");
  kit::IconButton(
      head, "Info",
      {.icon = "info", .size = 64, .onClick = {filler, &MedievalWarPanelFiller::OpenInfo}});
  filler.prizeNoGems = kit::Body(frame, "Subtitle").node;
  BuildMedievalWarGemsBox(frame);
  filler.medievalWarGemsFiller = frame.node.FindDescendant("Gems").Get<MedievalWarGemsFiller>();
  filler.prizeGems = filler.medievalWarGemsFiller->GetNode();

  // The hill: the own castle first, then the rivals.
  const auto hill = kit::Area(frame, "Hill", {700, 676});
  filler.rootToAnimate = hill.node;
  const auto castles = kit::Grid(hill, "Castles", {.cell = {340, 330}, .columns = 2, .gap = 8});
  kit::place::At(castles.node, {0.5f, 0.5f}, {0, 0});
  filler.ownCastle = BuildMedievalWarCastle(castles, "OwnCastle");
  for (int i = 0; i < 3; ++i) {
    filler.otherCastles.Add(BuildMedievalWarCastle(castles, "Castle_" + std::to_string(i)));
  }
  filler.lostAnimationCastleTarget = BuildMedievalWarCastle(hill, "Missed");
  filler.lostAnimationCastleTarget->GetNode().GetOrAdd<LayoutElement>().SetIgnoreLayout(true);
  kit::place::At(filler.lostAnimationCastleTarget->GetNode(), {0.5f, 0}, {0, -200});
  filler.lostAnimationCastleTarget->GetNode().GetOrAdd<CanvasGroup>().alpha = 0;
  const auto shadow = kit::Picture(hill, "DragonShadow", "ui/shapes/shadow");
  shadow.node.GetOrAdd<LayoutElement>().SetIgnoreLayout(true);
  kit::place::Fill(shadow.node, {});
  auto& shade = shadow.node.GetOrAdd<CanvasGroup>();
  shade.alpha = 0;
  shade.blocksRaycasts = false;
  filler.dragonShadow = shade;

  const auto actions = kit::Row(frame, "Actions", {.gap = kit::kTight});
  filler.chatNotificationIcon =
      NewsButton(actions, "Chat", "\U0001F4AC", {filler, &MedievalWarPanelFiller::OpenChat});
  filler.logNotificationIcon =
      NewsButton(actions, "Log", "\U0001F4DC", {filler, &MedievalWarPanelFiller::OpenLog});
  const auto attack = kit::Button(actions, "Attack",
                                  {.label = "MedievalWar_Attack",
                                   .hue = kit::Hue::Red,
                                   .onClick = {filler, &MedievalWarPanelFiller::Attack}});
  filler.toEnableIfParticipating.Add(attack.node);
  const auto outsider = kit::Caption(actions, "NotTakingPart", "MedievalWar_NotTakingPart");
  filler.toDisableIfParticipating.Add(outsider.node);

  auto& prizes = frame.node.Add<MedievalWarIntermediatePrizeFiller>();
  prizes.drawer = BuildIntermediatePrizeDrawer(
      frame, {prizes, &MedievalWarIntermediatePrizeFiller::RestartPrizes});
  prizes.paidTrackButton =
      kit::SecondaryButton(
          prizes.drawer->GetNode().Find("Head"), "PaidTrack",
          {.label = "IntermediatePrizes_PaidTrack",
           .small = true,
           .onClick = {prizes, &MedievalWarIntermediatePrizeFiller::OpenPaidTrack}})
          .node;
  filler.intermediatePrizes = prizes;

  filler.matchOutcomeOverlay = BuildMedievalWarMatchOutcome(frame.screen, "MatchOutcome", false);
  filler.dragonMatchOutcomeOverlay =
      BuildMedievalWarMatchOutcome(frame.screen, "DragonMatchOutcome", true);
  filler.warBombPurchasedOverlay = BuildMedievalWarBombPurchased(frame.screen);
  filler.dragonSituationalOverlay = BuildMedievalWarDragonSituational(frame.screen);
}

void BuildMedievalWarVisibilityPanel(Node panel) {
  auto& filler = navigation::AddFiller<MedievalWarVisibilityPanelFiller>(panel);
  const auto frame = kit::PanelFrame(panel, {.title = "MedievalWar_Title"});
  const auto card = kit::Card(frame, "Card", {.gap = kit::kTight});
  kit::Picture(card, "Art", "club_wars/medieval_war/castle", 260);
  filler.message = kit::Body(card, "Message");
  filler.eventEnd = BuildMedievalWarEventEnd(frame);
  filler.prizesButton =
      kit::SecondaryButton(frame, "Prizes",
                           {.label = "MedievalWar_Prizes_Title",
                            .onClick = navigation::Opens("MedievalWarPrizePopup")})
          .node;
}

void BuildMedievalWarHomeButton(Node node) {
  events::BuildUnifiedSpecialEventHomeButton(
      node, "club_wars/medieval_war/home_button",
      Action<>(kNoOwner, [] { Shared<MedievalWarController>().NavigateToPanel(); }));
}

}  // namespace tresk::club_wars
