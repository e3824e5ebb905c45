#include "club_wars/team_war/team_war_overlays.h"

#include <utility>

#include "club_wars/intermediate_prizes/intermediate_prize_screens.h"
#include "club_wars/team_war/team_war_widgets.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "navigation/authorities/home_dispatch.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "navigation/tutorials/multi_scene_tutorial.h"
#include "platform/base/format.h"
#include "platform/base/scope_guard.h"
#include "platform/base/static.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "store/catalogue/price_labels.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "store/prizes/chest/prize_chest.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/animation/state_handler.h"
#include "ui/format/formatter.h"
#include "ui/kit/labels.h"
#include "ui/time/app_clock.h"
#include "ui/time/timer_controller.h"

namespace tresk::club_wars {
namespace {

TeamWarController& Controller() { return Shared<TeamWarController>(); }

Handle<IIntermediatePrizeHandler> Handler() {
  return Handle<IIntermediatePrizeHandler>(Shared<TeamWarController>());
}

void ConnectionError() { kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE..."); }

/// The local date as "2026:3:7".
std::string Today() {
  const DateTime now = ui::AppClock()->UtcNow().ToLocalTime();
  return Format("{0}:{1}:{2}", now.Year(), now.Month(), now.Day());
}

std::string KeyOf(const char* format) {
  const auto& controller = Controller();
  return Format(format, controller.CurrentEvent ? controller.CurrentEvent->eventId : std::string(),
                data::CurrentUserId());
}

void Switch(const Node& node, bool show) {
  if (node && node.ActiveSelf() != show) node.SetActive(show);
}

}  // namespace

// The authority.

const Static<bool> TeamWarAuthority::held;

void TeamWarAuthority::OnEnable() {
  Authority::OnEnable();
  if (const auto navigator = ServiceLocator::Navigator()) {
    warPanel_ = navigator->AddPanelTransitionEvent(kTeamWarPanel,
                                                   navigation::TransitionType::END_TRANSITION_TO,
                                                   {this, [] { SetAuthoritySeen(true); }});
  }
}

void TeamWarAuthority::OnDisable() {
  warPanel_.Cancel();
  asking_.Reset();  // the next visit asks afresh
  Authority::OnDisable();
}

std::string TeamWarAuthority::StandardAuthorityKey() { return KeyOf(TEAMWAR_AUTHORITY_KEY); }
std::string TeamWarAuthority::ShipAuthorityKey() { return KeyOf(TEAMWARSHIP_AUTHORITY_KEY); }

bool TeamWarAuthority::IsAuthoritySeen() {
  return SelectablePrefs::GetString(StandardAuthorityKey()) == Today();
}

void TeamWarAuthority::SetAuthoritySeen(bool seen) {
  SelectablePrefs::SetString(StandardAuthorityKey(), seen ? Today() : std::string());
}

bool TeamWarAuthority::IsShipAuthoritySeen() {
  return SelectablePrefs::GetString(ShipAuthorityKey()) == Today();
}

void TeamWarAuthority::SetShipAuthoritySeen(bool seen) {
  SelectablePrefs::SetString(ShipAuthorityKey(), seen ? Today() : std::string());
}

bool TeamWarAuthority::Announces() const {
  auto& controller = Controller();
  const auto& evt = controller.CurrentEvent;
  if (*held || !evt) return false;
  const DateTime now = ui::AppClock()->UtcNow();
  // The war's end is the server's word too: a clock set back into the window of a war that the
  // server has settled would invite the player into battles that it no longer takes.
  if (!events::UnifiedSpecialEvent::SpecialEventsUnlocked() ||
      !events::UnifiedSpecialEvent::SpecialEventsHomeButtonUnlocked() ||
      !controller.IsVisibleForUser() || !evt->IsActive(now, true) ||
      controller.EventIsEndedEarly() || controller.EventIsGone()) {
    return false;
  }
  const auto user = data::CurrentUser();
  const int notifications = user ? user->GetNotificationCount("TeamWar", now) : 0;
  return notifications >= 1 ? !IsShipAuthoritySeen() : !IsAuthoritySeen();
}

void TeamWarAuthority::Announce() {
  const auto user = data::CurrentUser();
  const bool ship = user && user->GetNotificationCount("TeamWar", ui::AppClock()->UtcNow()) >= 1;
  ServiceLocator::Navigator()
      ->Open(kTeamWarAuthorityPanel, MakeRef<navigation::BoolPanelContext>(ship))
      .Forget();
  if (ship) SetShipAuthoritySeen(true);
  SetAuthoritySeen(true);
}

navigation::AuthorityDirective TeamWarAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint&, navigation::AuthorityRunner& runner) {
  using navigation::AuthorityDirective;
  if (!Announces()) return AuthorityDirective::Continue;
  // Nothing has come from the server on this war since the start, and the window alone may be
  // that of a war that the server has settled, the device's clock set back: the authority keeps
  // home's turn while it asks, and announces with the answer if it holds and home is still free.
  // An answer that announces nothing hands home's turn on to the popups below.
  if (!Controller().cachedContext) {
    if (!asking_ || asking_->IsCompleted()) asking_ = AnnounceOnceTheServerAnswers();
    runner.HoldPassUntil(*asking_);
    return AuthorityDirective::Break;
  }
  Announce();
  return AuthorityDirective::Break;
}

Task<bool> TeamWarAuthority::AnnounceOnceTheServerAnswers() {
  const auto answer = co_await Settled(Controller().GetContext());
  co_await navigation::HomeDispatcherAuthority::UntilAuthoritiesAsked();
  if (!answer || !Controller().cachedContext || !navigation::HomeDispatcherAuthority::Free() ||
      !Announces()) {
    co_return false;
  }
  Announce();
  co_return true;
}

void TeamWarAuthorityFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto flag = context.As<navigation::BoolPanelContext>();
  if (!flag) return;
  const bool ship = flag->Data;
  Switch(behindBeginContainer, !ship);
  Switch(frontBeginContainer, !ship);
  Switch(frontActiveContainer, ship);
  if (!ship) {
    const auto config = Controller().Config();
    if (title) title->SetText(config ? config->TeamWarTitle() : std::string());
    if (description) description->SetText(config ? config->TeamWarDescription() : std::string());
    if (buttonLabel) {
      buttonLabel->SetText(
          Localization::TextOr("TeamWar_Authority_BeginEvent_Button", "Vai all'evento"));
    }
    return;
  }
  if (title) {
    title->SetText(
        Localization::TextOr("TeamWar_Authority_Ship_Title", "NAVE NEMICA AVVISTATA!!!"));
  }
  if (description) {
    description->SetText(Localization::TextOr(
        "TeamWar_Authority_Ship_Description",
        "Abbiamo trovato qualcuno che vuole trafugare il tesoro che spetta a voi!\n\nPresto, "
        "all'arrembaggio!"));
  }
  if (buttonLabel) {
    buttonLabel->SetText(
        Localization::TextOr("TeamWar_Authority_Ship_Button", "Vai alla battaglia"));
  }
}

void TeamWarAuthorityFiller::Go() {
  Controller().InvalidateContextIfMatchmaking();
  navigation::NavigationArgs args;
  args.forceReenterPanel = true;
  ServiceLocator::Navigator()->Open(kTeamWarPanel, args).Forget();
}

// The overlays.

void TeamWarMatchmakingOverlayFiller::Fill() {
  if (pirateController) pirateController->SearchWar();
}

void TeamWarEndMatchFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto ctx = context.As<TeamWarContext>();
  if (!ctx || !ctx->status.HasLastMatchInfo()) {
    ServiceLocator::Log()->Error("[TeamWarEndMatchFiller] NO CONTEXT");
    return;
  }
  const auto& status = ctx->status;
  const bool lost = status.LostLast();
  Switch(lostLast, lost);
  Switch(wonLast, !lost);
  if (lost) {
    if (pirateControllerLost) pirateControllerLost->Lost();
  } else {
    const std::string points = ui::CoreMotraFormatter::FormatNumber(status.LastPoints());
    if (!points.empty() && scoreLabel) scoreLabel->SetText("x" + points);
    if (pirateControllerWon) pirateControllerWon->Victory();
  }
  Controller().SetLastMatchIdSeen(status.LastMatchId());
}

void TeamWarEndWarFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto ctx = context.As<TeamWarContext>();
  if (!ctx) {
    ServiceLocator::Log()->Error("[TeamWarEndWarFiller] No context");
    return;
  }
  const auto& status = ctx->status;
  notifying_ = false;
  if (consolation) consolation->GetNode().SetActive(false);
  if (status.TeamHasWon()) {
    warOutcome->SetText(Localization::TextOr("TeamWar_EndWar_WonA", "BATTAGLIA VINTA!"));
    headerHandler->SetState("Won");
    if (status.PlayerWasExcluded() || status.PlayerScore() < status.playerRedeemThresold) {
      bodyHandler->SetState("Excluded");
    } else if (status.Redeemed()) {
      bodyHandler->SetState("Redeemed");
      if (chestAlreadyRedeemed) chestAlreadyRedeemed->OpenInstant();
    } else {
      bodyHandler->SetState("NotRedeemed");
      if (chestNotRedeemed) chestNotRedeemed->Ready();
    }
    return;
  }
  if (status.TeamHasLost() || status.WarNoResult()) {
    warOutcome->SetText(Localization::TextOr("TeamWar_EndWar_LostA", "BATTAGLIA PERSA!"));
    headerHandler->SetState("Lost");
    bodyHandler->SetState("Lost");
    // The consolation goes to a member who took part in a war that the club lost, not to one
    // who stayed out of it, nor for a war that neither club scored in.
    if (lostText) {
      const bool consoled = status.TeamHasLost() && !status.PlayerWasExcluded();
      kit::SetWords(*lostText,
                    consoled ? "TeamWar_EndWar_LostText" : "TeamWar_EndWar_LostNothingText");
    }
  }
}

void TeamWarEndWarFiller::RedeemChest() { Controller().RedeemPrize(); }
void TeamWarEndWarFiller::RedeemNotification() { Notify().Forget(); }

Task<> TeamWarEndWarFiller::Notify() {
  // Once at a time: the consolation stays in sight a moment before the popup goes, and a claim
  // that failed may be tapped again.
  if (std::exchange(notifying_, true)) co_return;
  const ScopeGuard done([this] { notifying_ = false; });
  co_await Controller().RedeemNotification(consolation);
}

void TeamWarAwarenessPopupFiller::Fill() {
  const auto& evt = Controller().CurrentEvent;
  if (!evt || !timer) return;
  timer->Initialize(evt->ActiveWindow().End().ToUniversalTime(), {}, true);
  timer->StartTimer();
}

void TeamWarAwarenessPopupFiller::RestartPrizes() { Restart().Forget(); }

Task<> TeamWarAwarenessPopupFiller::Restart() {
  const auto reset = co_await Settled(Controller().ResetIntermediatePrizes());
  if (!reset && !store::StoreHasTold(reset.Error())) ConnectionError();
  co_await navigation::CloseItsPanel(*this);
}

void TeamWarTristepFiller::Fill() {
  const auto config = Controller().Config();
  if (title) title->SetText(config ? config->TeamWarTitle() : std::string());
  if (chest) chest->Ready();
}

// The paid track.

void TeamWarIntermediatePrizesPopupFiller::OnEnable() {
  Controller().onContextUpdated.Subscribe(this, &TeamWarIntermediatePrizesPopupFiller::Updated);
}

void TeamWarIntermediatePrizesPopupFiller::OnDisable() {
  Controller().onContextUpdated.Unsubscribe(*this);
}

void TeamWarIntermediatePrizesPopupFiller::Updated(const Ref<navigation::IPanelContext>& context) {
  Fill(context.As<TeamWarContext>());
}

void TeamWarIntermediatePrizesPopupFiller::Fill(Ref<TeamWarContext> context) {
  const auto sku = [] {
    const auto config = Controller().Config();
    return config ? config->intermediatePrizeIAP : std::string();
  };
  if (!context) {
    // Without the war's status the track's price still shows, with nothing to buy it by.
    skuPrice->GetNode().SetActive(true);
    skuPrice->Refresh(sku()).Forget();
    redeemButton.SetActive(false);
    return;
  }
  FillPaidTrackPopup(context->status.intermediatePrizes, localPrizeFillers, prefab, content,
                     Handler(), redeemButton, skuPrice, sku);
  // A club without a war has no ladder to open, nor has an ended war without a paid prize
  // reached: nothing is sold to them.
  if (!context->status.SellsPaidTrack()) redeemButton.SetActive(false);
}

void TeamWarIntermediatePrizesPopupFiller::RedeemIap() { Buy().Forget(); }

Task<> TeamWarIntermediatePrizesPopupFiller::Buy() {
  const auto bought = co_await Settled(Controller().PurchaseIntermediatePrizeIap());
  if (!bought) {
    if (!store::StoreHasTold(bought.Error())) ConnectionError();
    co_return;
  }
  co_await navigation::CloseItsPanel(*this);
  OnIAPBought.RaiseGuarded();
}

// The tutorial.

bool TeamWarTutorialCondition::Evaluate() {
  const auto config = CurrentTeamWarConfig();
  return config && config->TutorialEnabled();
}

namespace {

/// Starts only on the war's panel, whoever asks.
class TeamWarTutorialOnPanel : public RefCounted, public ICondition {
 public:
  bool Evaluate() override {
    const auto navigator = ServiceLocator::Navigator();
    return navigator && navigator->IsOpen(kTeamWarPanel) && TeamWarTutorialCondition().Evaluate();
  }
};

/// The war's tutorial of the run: a hard reset ends it, with what it knew of the player, as the
/// account that follows a sign-out or a deletion begins it afresh.
struct TeamWarTutorialAsset : navigation::MultiSceneInteractiveTutorialController {
  TeamWarTutorialAsset() {
    steps = {"ships", "score", "play"};
    tutorialSeenReward = "team_war_tutorial_seen";
    showTutorialCondition = MakeRef<TeamWarTutorialOnPanel>();
  }
};

}  // namespace

Handle<navigation::MultiSceneInteractiveTutorialController> TeamWarTutorial() {
  return Shared<TeamWarTutorialAsset>();
}

}  // namespace tresk::club_wars
