#include "club_wars/gems/gems_screens.h"
#include "club_wars/intermediate_prizes/intermediate_prize_screens.h"
#include "club_wars/medieval_war/medieval_war_bombs.h"
#include "club_wars/medieval_war/medieval_war_end.h"
#include "club_wars/medieval_war/medieval_war_ladder.h"
#include "club_wars/medieval_war/medieval_war_panel.h"
#include "club_wars/medieval_war/medieval_war_store.h"
#include "club_wars/medieval_war/screens/medieval_war_castle.h"
#include "club_wars/medieval_war/screens/medieval_war_overlays.h"
#include "club_wars/medieval_war/screens/medieval_war_skin.h"
#include "events/framework/home_buttons.h"
#include "navigation/screens.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/layout/grid_layout_group.h"
#include "platform/engine/layout/layout_element.h"
#include "ui/animation/animator_proxy.h"
#include "ui/animation/state_handler.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"
#include "ui/time/timer_controller.h"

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
  badge.node.GetOrAdd<CanvasGroup>();
  auto& proxy = badge.node.Add<ui::AnimatorProxy>();
  // The badge's own animator, which would play its entrance beside a second one and show the mark
  // whatever that said, takes the mark's switch in its place.
  proxy.animator = badge.node.Get<Animator>();
  proxy.animator->SetController(AnimatorController()
                                    .Bool("Notification", false)
                                    .Switch("Notification", kit::EnterClip(kit::Entrance::Pop),
                                            kit::LeaveClip(kit::Entrance::Pop)));
  return proxy;
}

/// The button in the ladder's head that opens the paid track's popup.
Node PaidTrackButton(MedievalWarIntermediatePrizeFiller& prizes) {
  return BuildPaidTrackButton(*prizes.drawer,
                              {prizes, &MedievalWarIntermediatePrizeFiller::OpenPaidTrack});
}

/// The player's bombs with the way to the store, the countdown to the war's end and its rules.
void BuildHead(MedievalWarPanelFiller& filler, Node frame) {
  const auto head = kit::Row(frame, "Head", {.gap = kit::kTight});
  const auto bombs = kit::CurrencyChip(
      head, "Bombs",
      {.icon = kBombIcon, .width = 200, .onAdd = {filler, &MedievalWarPanelFiller::OpenStore}});
  filler.bombText = bombs;
  MakeBombsTarget(bombs.node, bombs);
  filler.timerController = kit::Countdown(head, "EventEnd");
  kit::IconButton(
      head, "Info",
      {.icon = "info", .size = 64, .onClick = {filler, &MedievalWarPanelFiller::OpenInfo}});
}

/// The banner of the boost hours and of the dragon about to come.
void BuildBanner(MedievalWarPanelFiller& filler, Node frame) {
  const auto bannerRoot = kit::Column(frame, "Banner", {.gap = 0});
  const auto banner = kit::Glass(bannerRoot, "Strip", {.gap = 4});
  auto& lateral = bannerRoot.node.Add<MedievalWarLateralScrollFiller>();
  auto& bannerProxy = bannerRoot.node.Add<ui::AnimatorProxy>();
  bannerProxy.animator =
      bannerRoot.node.Add<Animator>(AnimatorController()
                                        .Bool("open", false)
                                        .Switch("open", {anim::Active(true).Of(banner.node)},
                                                {anim::Active(false).Of(banner.node)}));
  lateral.animator = bannerProxy;
  const auto boost = kit::Row(banner, "Boost", {.gap = kit::kTight});
  lateral.boostSection = boost.node.GetOrAdd<CanvasGroup>();
  lateral.boostMultiplier = kit::Heading(boost, "Multiplier").Width(60);
  lateral.boostDescription = kit::Caption(boost, "Description").Width(400);
  lateral.boostTimer = kit::Countdown(boost, "Timer");
  const auto dragonSoon = kit::Row(banner, "Dragon", {.gap = kit::kTight});
  lateral.dragonSection = dragonSoon.node.GetOrAdd<CanvasGroup>();
  kit::Icon(dragonSoon, "Icon", {.sprite = "\U0001F409", .size = 56});
  lateral.dragonLabel = kit::Caption(dragonSoon, "Text", "MedievalWar_Banner_DragonSoon");
  lateral.dragonTimer = kit::Countdown(dragonSoon, "Timer");
  filler.lateralScroll = lateral;
}

/// The hill: the own castle first, then the rivals. It shows whole, smaller where the screen is
/// short of room, as at 4:3 or under the banner: the shot flies to any castle. The castles stand
/// two by two, or in a row where that shows them larger, as on a tablet, where the hill spreads
/// over the column's sides.
void BuildHill(MedievalWarPanelFiller& filler, Node frame) {
  const auto hill = kit::FitArea(frame, "Hill", {}, true);
  filler.rootToAnimate = hill.node;
  // The shadow of the dragon flying over the hill falls on the ground around the castles, behind
  // them: over them it would dim every castle for as long as the dragon is away.
  const auto shadow = kit::Picture(hill, "DragonShadow", "ui/shapes/shadow");
  shadow.node.GetOrAdd<LayoutElement>().SetIgnoreLayout(true);
  kit::place::Fill(shadow.node, {});
  auto& shade = shadow.node.GetOrAdd<CanvasGroup>();
  shade.alpha = 0;
  shade.blocksRaycasts = false;
  filler.dragonShadow = shade;
  const auto castles = kit::FitGrid(
      hill, "Castles", {.cell = kCastleCell, .gap = 8, .columns = {2, 4}, .margin = kHillMargin});
  filler.castleGrid = castles.node.Get<GridLayoutGroup>();
  filler.ownCastle = BuildMedievalWarCastle(castles, "OwnCastle");
  for (int i = 0; i < 3; ++i) {
    filler.otherCastles.Add(BuildMedievalWarCastle(castles, "Castle_" + std::to_string(i)));
  }
  filler.lostAnimationCastleTarget = BuildMedievalWarCastle(hill, "Missed");
  filler.lostAnimationCastleTarget->GetNode().GetOrAdd<LayoutElement>().SetIgnoreLayout(true);
  kit::place::At(filler.lostAnimationCastleTarget->GetNode(), {0.5f, 0}, {0, -200});
  // Only the shot's target, never seen: it lies over the buttons under the hill, and takes none of
  // their taps.
  auto& missed = filler.lostAnimationCastleTarget->GetNode().GetOrAdd<CanvasGroup>();
  missed.alpha = 0;
  missed.blocksRaycasts = false;
  missed.interactable = false;
}

/// The chat and the log with their marks of news, and the attack, for who takes part.
void BuildActions(MedievalWarPanelFiller& filler, Node frame) {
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
}

/// A developer's replays of a hit and of a miss, hidden from everyone else.
void BuildDeveloperShots(MedievalWarPanelFiller& filler, Node frame) {
  const auto shots = kit::Row(frame, "DeveloperShots", {.gap = kit::kTight});
  kit::SecondaryButton(shots, "TestHit",
                       {.label = "MedievalWar_Developer_Hit",
                        .small = true,
                        .onClick = {filler, &MedievalWarPanelFiller::TESTAnimationSuccess}});
  kit::SecondaryButton(shots, "TestMiss",
                       {.label = "MedievalWar_Developer_Miss",
                        .small = true,
                        .onClick = {filler, &MedievalWarPanelFiller::TESTAnimationFailure}});
  shots.node.SetActive(false);
  filler.developerShots = shots.node;
}

/// The ladder hides where a war has no rungs: on an object of its own, not on the hill's.
void BuildLadder(MedievalWarPanelFiller& filler, Node frame) {
  const auto ladder = kit::Column(frame, "Ladder", {.gap = 0});
  auto& prizes = ladder.node.Add<MedievalWarIntermediatePrizeFiller>();
  prizes.drawer = BuildIntermediatePrizeDrawer(
      ladder, {prizes, &MedievalWarIntermediatePrizeFiller::RestartPrizes});
  prizes.paidTrackButton = PaidTrackButton(prizes);
  filler.intermediatePrizes = prizes;
  // Open, the ladder rises over the hill and the buttons from its closed place: in the column it
  // would take all of the hill's room and more.
  kit::RiseFrom(ladder, prizes.drawer->GetNode(), prizes.drawer->prizesRect->GetNode());
}

}  // namespace

void BuildMedievalWarPanel(Node panel) {
  auto& filler = navigation::AddFiller<MedievalWarPanelFiller>(panel);
  const auto frame = kit::PanelFrame(panel, {.title = "MedievalWar_Title"});
  frame.screen.Add<ui::NewContainerManager>();  // above the banner
  BuildHead(filler, frame);
  filler.prizeNoGems = kit::Body(frame, "Subtitle").node;
  BuildMedievalWarGemsBox(frame);
  filler.medievalWarGemsFiller = frame.node.FindDescendant("Gems").Get<MedievalWarGemsFiller>();
  filler.prizeGems = filler.medievalWarGemsFiller->GetNode();
  BuildBanner(filler, frame);
  BuildHill(filler, frame);
  BuildActions(filler, frame);
  BuildDeveloperShots(filler, frame);
  BuildLadder(filler, frame);
  auto& skin = frame.node.Add<MedievalWarSkinUIHandler>();
  for (const auto& castle : filler.otherCastles) skin.castles.Add(castle->skin);
  skin.castles.Add(filler.ownCastle->skin);
  filler.skin = skin;
  filler.matchOutcomeOverlay = BuildMedievalWarMatchOutcome(frame.screen, "MatchOutcome", false);
  filler.dragonMatchOutcomeOverlay =
      BuildMedievalWarMatchOutcome(frame.screen, "DragonMatchOutcome", true);
  filler.warBombPurchasedOverlay = BuildMedievalWarBombPurchased(frame.screen);
  filler.dragonSituationalOverlay = BuildMedievalWarDragonSituational(frame.screen);
}

void BuildMedievalWarVisibilityPanel(Node panel) {
  auto& filler = navigation::AddFiller<MedievalWarVisibilityPanelFiller>(panel);
  const auto frame = kit::PanelFrame(panel, {.title = "MedievalWar_Title"});
  frame.screen.Add<ui::NewContainerManager>();  // above the banner
  auto& states = frame.node.Add<ui::StateHandler>();
  filler.stateHandler = states;
  // Nothing to tell (the war's answer is still coming): the way home stays in reach.
  const auto nothing = kit::Column(frame, "NoContext");
  states.AddState("NoContext", nothing.node);
  kit::SecondaryButton(
      nothing, "Home",
      {.label = "SpecialEvent_Home", .onClick = navigation::Opens(navigation::kHomePanel)});

  // Before the war, or out of it.
  const auto begin = kit::Card(frame, "EventBegin", {.gap = kit::kTight});
  states.AddState("EventBegin", begin.node);
  filler.beginPaperAnimator = kit::ShowHide(begin.node, {.entrance = kit::Entrance::FromTop});
  const auto art = kit::Area(begin, "Art", {300, 220});
  kit::Picture(art, "Castle", "club_wars/medieval_war/castle", 220);
  auto& skin = frame.node.Add<MedievalWarSkinUIHandler>();
  skin.eventBeginHelmDecorationAnchor = kit::Area(art, "Helm", {72, 72}).node;
  kit::place::At(skin.eventBeginHelmDecorationAnchor, {1, 1}, {-36, -36});
  filler.skin = skin;
  const auto noTeam = kit::Column(begin, "NoTeam", {.gap = 4});
  kit::Heading(noTeam, "Title", "MedievalWar_Visibility_NoTeam");
  filler.labelDNoTeam = kit::Body(noTeam, "Label");
  filler.noTeam = noTeam.node;
  const auto noDivision = kit::Column(begin, "NoDivision", {.gap = 4});
  kit::Heading(noDivision, "Title", "MedievalWar_Visibility_NoDivision");
  filler.labelDNoDivision = kit::Body(noDivision, "Label");
  filler.noDivision = noDivision.node;
  const auto noSize = kit::Column(begin, "NoTeamSize", {.gap = 4});
  kit::Heading(noSize, "Title", "MedievalWar_Visibility_NotAvailable");
  filler.labelDNoTeamSize = kit::Body(noSize, "Label");
  filler.noTeamSize = noSize.node;
  filler.regular = kit::Heading(begin, "Regular", "MedievalWar_Visibility_Starting").node;
  const auto over = kit::Column(begin, "Over", {.gap = kit::kTight});
  kit::Heading(over, "Title", "MedievalWar_Visibility_Ended");
  kit::Button(over, "Home",
              {.label = "SpecialEvent_Home", .onClick = navigation::Opens(navigation::kHomePanel)});
  filler.over = over.node;
  filler.over.SetActive(false);
  const auto timer = kit::Column(begin, "Timer", {.gap = 4});
  filler.timerStartLabel =
      kit::Caption(timer, "StartLabel", "MedievalWar_Visibility_StartsIn").node;
  filler.timerEndLabel = kit::Caption(timer, "EndLabel", "MedievalWar_Visibility_EndsIn").node;
  filler.beginTimer = kit::Countdown(timer, "Countdown");
  filler.beginTimer->OnEndTimer.Subscribe(filler,
                                          &MedievalWarVisibilityPanelFiller::BeginTimerEnded);
  filler.timerObject = timer.node;

  // After the war: the ranking, its chest and the ladder. They scroll, so that the open ladder
  // does not squeeze the ranking.
  const auto scroll = kit::ScrollList(frame, "EventEndScroll", {.gap = 0});
  states.AddState("EventEnd", scroll.node);
  const auto end = kit::Column(scroll, "EventEnd", {.gap = kit::kTight});
  skin.eventEndHelmDecorationAnchor = kit::Area(end, "Helm", {72, 72}).node;
  const Node endPanel = BuildMedievalWarEventEnd(end);
  filler.eventEndPanel = endPanel.Get<MedievalWarEventEndPanelFiller>();
  filler.endTimer = endPanel.Get<MedievalWarEndEventTimer>()->endEventTimer;
  filler.endTimer->OnEndTimer.Subscribe(filler, &MedievalWarVisibilityPanelFiller::EndTimerEnded);
  filler.showingTimer = kit::Countdown(end, "ShowingEnds", "MedievalWar_End_Timer");
  filler.showingTimer->OnEndTimer.Subscribe(filler,
                                            &MedievalWarVisibilityPanelFiller::EndTimerEnded);
  auto& prizes = end.node.Add<MedievalWarIntermediatePrizeFiller>();
  prizes.drawer = BuildIntermediatePrizeDrawer(
      end, {prizes, &MedievalWarIntermediatePrizeFiller::RestartPrizes});
  // The paid prizes reached in the siege can still be taken: the badge that counts them leads to
  // the track.
  prizes.paidTrackButton = PaidTrackButton(prizes);
  filler.intermediatePrizes = prizes;
  kit::SecondaryButton(
      end, "Prizes",
      {.label = "MedievalWar_Prizes_Title", .onClick = navigation::Opens("MedievalWarPrizePopup")});
}

void BuildMedievalWarHomeButton(Node node) {
  events::BuildUnifiedSpecialEventHomeButton(
      node.Add<MedievalWarHomeButton>(), "club_wars/medieval_war/home_button",
      Action<>(kNoOwner, [] { Shared<MedievalWarController>().NavigateToPanel(); }));
}

}  // namespace tresk::club_wars
