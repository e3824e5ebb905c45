/*
 * Runs the climb on the client: it asks the server for the player's status, turns it into an
 * AYCWContext and announces that to the panels through OnContextUpdated. Continue, restart and
 * redeem follow one pattern: call the server, replace cachedContext from the answer, then Publish,
 * or ask for the status afresh when the call fails. The void methods start a coroutine and forget
 * it, so their callers learn the outcome from the events and not from a return value. The rest
 * offers the event's table to the table list, loads its art, fills the popups and reports matches
 * played at that table to analytics.
 */
#include "events/aycw/aycw_controller.h"

#include "analytics/analytics_manager.h"
#include "cloud/operations.h"
#include "data/services/i_asset_bundle_manager.h"
#include "data/tables/tables_service.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "events/aycw/aycw_views.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "match/join/choose_table_context.h"
#include "match/join/join_operation.h"
#include "match/join/join_room_controller.h"
#include "match/table/tables_manager.h"
#include "monetization/not_enough/not_enough_currency_popup.h"
#include "navigation/navigator.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "store/prizes/prize_tiles.h"
#include "ui/kit/labels.h"
#include "ui/time/app_clock.h"

namespace tresk::events {
namespace {

constexpr char kReward[] = "AYCWReward";

DateTime Now() { return ui::AppClock()->UtcNow(); }

void ConnectionError() { kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE"); }

// Gives the prizes of the first checkpoint with quantity zero, to stand for an insurance not yet
// earned. Each prize is cloned first, since setting the quantity on the original would change the
// status it came from. No checkpoints give an empty list.
PrizeList GetStartingInsurance(const AYCWStatus& status) {
  PrizeList prizes;
  if (status.checkpointsAggregated.IsEmpty()) return prizes;
  for (const auto& prize : status.checkpointsAggregated.First().Prizes()) {
    auto copy = prize->Clone();
    copy->SetQuantity(0);
    prizes.Add(copy);
  }
  return prizes;
}

/// Lends the controller to the chest panel, which keeps what redeems it.
class AYCWChest : public RefCounted, public store::IChestRedeemable {
 public:
  Promise<PrizeList> RedeemChest() override { return Shared<AYCWController>().RedeemChest(); }
  bool Redeemed() const override { return Shared<AYCWController>().Redeemed(); }
};

}  // namespace

std::string LayerName(AYCWContext::Layer layer) {
  switch (layer) {
    case AYCWContext::Layer::PLAY_NOW:
      return "play_now";
    case AYCWContext::Layer::MATCH_LOST:
      return "match_lost";
    case AYCWContext::Layer::REDEEM_PRIZE:
      return "redeem_prize";
    case AYCWContext::Layer::ENDED:
      return "ended";
    case AYCWContext::Layer::EVENT_NOT_STARTED:
      return "event_not_started";
  }
  throw ArgumentOutOfRangeError("layer");
}

// Returns the index of the last checkpoint whose position the player has reached, or -1 before the
// first. With positions 3, 6 and 10, step 2 gives -1, step 6 gives 1 and step 7 still gives 1. The
// loop runs to the end and keeps the latest match, so the list has to be in ascending order of
// position.
int GetCurrentCheckpoint(const List<AYCWCheckpoint>& checkpoints, const AYCWUserData& playerData) {
  int current = -1;
  for (int i = 0; i < checkpoints.Count(); ++i) {
    if (playerData.currentStep >= checkpoints[i].position) {
      ServiceLocator::Log()->Verbose("Current checkpoint {0}", i);
      current = i;
    }
  }
  return current;
}

void AYCWController::Inject(Container&) { ForgetForANewStart(); }

/// The context read for one climb says nothing of the next: a new climb that starts while the game
/// runs is read afresh, not shown as the last one's end.
void AYCWController::SetCurrentEvent(Ref<UnifiedSpecialEvent> evt) {
  // Compared before the move below, which leaves evt empty. Setting a first event, clearing it or
  // setting the same id again keeps the cached context.
  const bool another = CurrentEvent && evt && CurrentEvent->eventId != evt->eventId;
  CurrentEvent = std::move(evt);
  if (another) InvalidateCachedContext();
}

bool AYCWController::IsVisibleForUser() {
  // Without its configuration the climb has no table, no length and no prizes: no event.
  return CurrentAYCWConfig() && !IsFeatureLocked("specialEvents_aycw");
}

bool AYCWController::IsActive() const {
  return CurrentEvent && CurrentEvent->IsActive(Now(), true);
}

EventStatus AYCWController::Status() const {
  return CurrentEvent ? CurrentEvent->GetEventStatus(Now()) : EventStatus::NoEvent;
}

std::string AYCWController::RequestURL() const {
  const auto config = CurrentAYCWConfig();
  return config ? config->assetUrl : std::string();
}

std::string AYCWController::AssetBundleName() const {
  const auto config = CurrentAYCWConfig();
  return config ? config->AssetBundleName() : std::string();
}

// The cached context answers first, and the current configuration when none is held. With neither,
// the id is empty.
std::string AYCWController::TableId() const {
  if (cachedContext) return cachedContext->TableId();
  const auto config = CurrentAYCWConfig();
  return config ? config->TableId() : std::string();
}

namespace {

/// The bundle's list of named templates, "<bundle>.json": the pictures of each.
struct DynamicPanelPrefabs {
  void Fields(Archive& field) {
    field("homeButton", homeButton);
    field("prizeChest", prizeChest);
  }

  std::string homeButton;
  std::string prizeChest;
};

// The strings are taken by value because the coroutine still needs them after it has waited for
// the manifest; references could outlive the caller's temporaries.
Task<DynamicPanelPrefabs> LoadPrefabs(std::string url, std::string name) {
  const auto bundles = ServiceLocator::AssetBundleManager();
  if (!bundles) throw InvalidOperationError("No asset bundles");
  co_await bundles->WaitManifest();
  co_return FromJson<DynamicPanelPrefabs>(co_await bundles->Load(url, name + ".json"));
}

}  // namespace

// The bundle name is read now and copied into the callback, which therefore does not need the
// controller to be alive when the list arrives. A list that names no button yields an empty
// Template instead of an error, unlike LoadPrizeChest.
Promise<Template> AYCWController::LoadButtonPrefab() {
  return Promise<DynamicPanelPrefabs>(LoadPrefabs(RequestURL(), ObjectName()))
      .Then(kNoOwner, [bundle = AssetBundleName()](const DynamicPanelPrefabs& prefabs) {
        if (prefabs.homeButton.empty()) return Template();
        return Template([art = bundle + "/" + prefabs.homeButton](Node node) {
          BuildAYCWHomeButton(node, art);
        });
      });
}

// A missing chest name fails the promise, which stops RedeemAtTop before it opens the panel. The
// name serves as that check alone: the template handed back is the store's own builder.
Promise<Template> AYCWController::LoadPrizeChest() {
  return Promise<DynamicPanelPrefabs>(LoadPrefabs(RequestURL(), ObjectName()))
      .Then(kNoOwner, [](const DynamicPanelPrefabs& prefabs) {
        if (prefabs.prizeChest.empty()) throw InvalidOperationError("No prize chest");
        return Template(store::BuildPrizeChest);
      });
}

// Adds the event's table for the player's league to the list, provided the event is active,
// unlocked and configured, and the table suits the requested mode, player count and variant. If
// one of these does not hold, the list is left as it was.
void AYCWController::AddTables(match::TableList& currentTables, int userLeague,
                               data::PlayMode playMode, int players, bool treskone) {
  if (!IsActive() || !UnifiedSpecialEvent::SpecialEventsUnlocked() || !IsVisibleForUser()) return;
  const auto tables = Services::GetIfRegistered<data::ITreskKorvexTablesService>();
  const auto table = tables ? tables->GetFromId(userLeague, TableId()) : nullptr;
  if (table && match::FitsTheList(*table, playMode, players, treskone)) currentTables.Add(table);
}

// Returns a position in activeTables, not a table id. It is -1 when the event is not active, its
// table is not in the list, or the player cannot play it.
int AYCWController::GetCenteredTableId(const match::TableList& activeTables) {
  if (!IsActive()) return -1;
  const std::string id = TableId();
  const int index = activeTables.FindIndex([&](const auto& table) { return table->id == id; });
  if (index < 0) return -1;
  const auto tables = ServiceLocator::TablesManager();
  return tables && tables->CanPlay(activeTables[index]) ? index : -1;
}

// Opens the main panel in answer to a click on the event's table and returns true. With that panel
// already open it returns false, so a click made from there does not open it again.
bool AYCWController::HandleTableClick(const Table& table, const Invite&) {
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator || navigator->IsOpen(kAYCWMainPanel) || !IsActive() || !table ||
      table->id != TableId()) {
    return false;
  }
  navigator->Open(kAYCWMainPanel).Forget();
  return true;
}

Promise<Ref<AYCWContext>> AYCWController::DoGetContext(Ref<navigation::NoArgs>) {
  return cloud::Call<AYCW_StatusResponse>("Aycw_GetStatus")
      .Then(this,
            [this](const AYCW_StatusResponse& answer) { return CreateContext(answer.status); });
}

// Builds a context from a status without touching cachedContext; callers that want it kept store
// it themselves. It reads the clock and CurrentEvent, so the same status can give another layer
// once the event has ended.
Ref<AYCWContext> AYCWController::CreateContext(const AYCWStatus& status) const {
  auto context = MakeRef<AYCWContext>();
  context->Config = CurrentAYCWConfig();
  context->Status = status;
  const auto& user = status.playerData;
  if (!status.checkpoints.IsEmpty()) {
    const int c = GetCurrentCheckpoint(status.checkpoints, user);
    if (c >= 0) {
      context->CurrentInsurance = status.GetCheckpointAggregated(c)->Prizes();
      context->PreviousInsurance = context->CurrentInsurance;
      // Standing exactly on a checkpoint means it was just gained, so the previous insurance is
      // that of the checkpoint before. With positions 3, 6 and 10, step 6 gives checkpoint 1 as
      // current and 0 as previous, while step 7 gives 1 for both. At step 3 the previous list is
      // empty and is filled below.
      if (user.currentStep == status.checkpoints[c].position) {
        context->PreviousInsurance =
            c == 0 ? PrizeList() : status.GetCheckpointAggregated(c - 1)->Prizes();
      }
    }
    // The order matters: the previous insurance gets its zero quantities first, because the
    // current one falls back on it in the next step. Before the first checkpoint both therefore
    // show the same zero prizes.
    if (context->PreviousInsurance.IsEmpty())
      context->PreviousInsurance = GetStartingInsurance(status);
    if (context->CurrentInsurance.IsEmpty()) context->CurrentInsurance = context->PreviousInsurance;
    // Jackpot stays empty until the status allows its prizes to be shown; the end popup takes its
    // target prize from here.
    if (user.showJackpotPrizes) context->Jackpot = status.JackpotBoxPrizes();
    context->ShowJackpotBox = user.showJackpotBox;
  }
  const int length = context->Config ? context->Config->length : 10;
  const EventStatus eventStatus = Status();
  // The event's own state outranks the player's, so a lost match is not shown as such once the
  // event has ended.
  if (CurrentEvent && CurrentEvent->IsVisible(Now(), true) && eventStatus == EventStatus::Ended) {
    context->ActiveLayer = AYCWContext::Layer::ENDED;
  } else if (CurrentEvent && CurrentEvent->IsVisible(Now(), true) &&
             eventStatus == EventStatus::NotStarted) {
    // A loss at step 0 has nothing to save and falls through to PLAY_NOW. With length 10, step 9
    // still plays and step 10 redeems.
    context->ActiveLayer = AYCWContext::Layer::EVENT_NOT_STARTED;
  } else if (user.lastStepLost && user.currentStep > 0) {
    context->ActiveLayer = AYCWContext::Layer::MATCH_LOST;
  } else {
    context->ActiveLayer =
        user.currentStep < length ? AYCWContext::Layer::PLAY_NOW : AYCWContext::Layer::REDEEM_PRIZE;
  }
  return context;
}

// Announces whatever cachedContext holds at this moment, so it has to be replaced before this is
// called.
void AYCWController::Publish() { OnContextUpdated.RaiseGuarded(cachedContext); }

void AYCWController::RefreshContext() { Refresh().Forget(); }

Task<> AYCWController::Refresh() { co_await FetchAndPublish(); }

// A status that does not come is announced as none: the panel says that the connection failed and
// offers no Play, where it would otherwise go on showing the climb as it stood before.
Task<Ref<AYCWContext>> AYCWController::FetchAndPublish() {
  // Dropped first, so that the request below brings a new status and not the one already held.
  InvalidateCachedContext();
  // Settled turns a failed request into a value, so an error does not leave this coroutine and
  // listeners are still told, with a null context they must accept.
  const auto fetched = co_await Settled(GetTypedContext());
  if (!fetched) {
    ServiceLocator::Log()->Warning("[AYCW] No status: {0}", fetched.Error().ToString());
  }
  const Ref<AYCWContext> context = fetched ? fetched.Value() : nullptr;
  OnContextUpdated.RaiseGuarded(context);
  co_return context;
}

Promise<bool> AYCWController::IsRedeemable() { return Promise<bool>(Redeemable()); }

// Reaching one checkpoint is enough, not just the top: with positions 3, 6 and 10, step 4 is
// redeemable until the status says redeemed. A missing context counts as not redeemable.
Task<bool> AYCWController::Redeemable() {
  const auto context = co_await GetTypedContext();
  co_return context&& GetCurrentCheckpoint(context->Checkpoints(), context->UserData()) >= 0 &&
      !context->UserData().redeemed;
}

void AYCWController::ContinueClimb(bool isPopup) { Continue(isPopup).Forget(); }

// Buys the player back into the climb after a lost match. The cover lasts until the coroutine
// ends, through the purchase and the server call alike. A climb whose last step was not lost
// returns here without spending anything.
Task<> AYCWController::Continue(bool isPopup) {
  const LoadingCover cover;
  const auto context = co_await GetTypedContext();
  if (!context) {
    ServiceLocator::Log()->Error("CONTEXT NULL");
    throw InvalidOperationError("CONTEXT NULL");
  }
  if (!context->UserData().lastStepLost) co_return;
  const auto config = context->Config ? context->Config : CurrentAYCWConfig();
  const int step = context->UserData().currentStep;
  // Too little currency or a failed purchase ends the attempt without the connection toast or a
  // new status; other errors bring both.
  try {
    const auto user = data::CurrentUser();
    // A player who lacks even one unit of the continue currency goes through the store first, and
    // the purchase must finish before the server is asked to continue. At step 4 the text passed
    // along is "5", the step being attempted, or "-1" when no context is cached.
    if (!user || user->GetCurrency(config->continueCurrency) < 1) {
      co_await Shared<store::ProductOrVirtualGoodPurchaserSO>().PurchaseAsync(
          config->GetContinuePurchasing(step), true,
          ToText(cachedContext ? cachedContext->UserData().currentStep + 1 : -1));
    }
    const auto answer = co_await cloud::DeltaCall<AYCW_ContinueResponse>("Aycw_Continue");
    if (const auto analytics = ServiceLocator::Analytics()) {
      analytics->SendEvent_SpecialeventContinue(
          EventId(), answer.status ? answer.status->playerData.currentStep : 0, ANALYTICS_EVENT_ID,
          isPopup ? "popup" : "standard", answer.userTransaction);
    }
    // A copy is changed, not the context itself, which listeners may still hold. CreateContext is
    // not run here, so the layer is set by hand; without that the copy would keep the layer of the
    // lost match.
    auto next = MakeRef<AYCWContext>(*context);
    if (answer.status) next->Status = *answer.status;
    next->ActiveLayer = AYCWContext::Layer::PLAY_NOW;
    // Stored before the wait for the popup to close, so that code running meanwhile already reads
    // the new status.
    cachedContext = next;
    const auto navigator = ServiceLocator::Navigator();
    if (navigator) co_await navigator->BackFrom(kAYCWResetConfirmPopup);
    Publish();
  } catch (const monetization::NotEnoughCurrencyException&) {
  } catch (const store::PurchaseFailedError&) {
    // The store has told the player what was lacking, or that the payment was declined.
    store::LogPurchaseFailure(ErrorPtr::Current());
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    ConnectionError();
    // A call whose answer did not come may have been carried out all the same: the status is
    // asked again, rather than go on offering a continue to buy after the server has continued.
    RefreshContext();
  }
}

void AYCWController::Reset() { Restart().Forget(); }

// Starts the climb over. The answer carries the new status, so the context is built from it
// directly and no second request is needed.
Task<> AYCWController::Restart() {
  const LoadingCover cover;
  try {
    const auto answer = co_await cloud::Call<AYCW_NewGameResponse>("Aycw_Reset");
    cachedContext = CreateContext(answer.status);
    Publish();
    if (const auto analytics = ServiceLocator::Analytics()) {
      analytics->SendEvent_SpecialeventLeave(EventId(), ANALYTICS_EVENT_ID);
    }
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    ConnectionError();
    RefreshContext();
  }
}

void AYCWController::Redeem() { RedeemAtTop().Forget(); }

// Lets a caller wait for the redeem. Below the top, a failed call is handled inside RedeemNow, so
// the promise still completes and the result has to be read from OnRedeem or the context.
Promise<> AYCWController::RedeemAndSettle() { return Promise<>(RedeemAtTop()); }

// Below the top the prize is redeemed at once. On the top, step 10 of 10 for instance, nothing is
// redeemed here: the chest panel opens and calls RedeemChest through AYCWChest.
Task<> AYCWController::RedeemAtTop() {
  const auto context = co_await GetTypedContext();
  if (!context) {
    ServiceLocator::Log()->Error("NO CONTEXT");
    co_return;
  }
  const int length = context->Config ? context->Config->length : 10;
  if (context->UserData().currentStep != length) {
    co_await RedeemNow();
    co_return;
  }
  const Template chest = co_await LoadPrizeChest();
  co_await ServiceLocator::Navigator()->Open(
      "ChestRedeemPanel", MakeRef<store::ChestPanelContext>(chest, MakeRef<AYCWChest>()));
}

void AYCWController::RedeemPrize() { RedeemNow().Forget(); }

Task<> AYCWController::RedeemNow() {
  const LoadingCover cover;
  // Read before the call, because the answer replaces cachedContext and with it the step that
  // analytics has to report.
  const int step = cachedContext ? cachedContext->UserData().currentStep : -1;
  try {
    const auto answer = co_await cloud::RedeemRewardNew<cloud::NoData, AYCWRedeemResponse>(kReward);
    cachedContext = CreateContext(answer.Data.status);
    Publish();
    // Raised after Publish, so listeners find the new context in place. The server can answer
    // without redeeming, in which case this passes false and no analytics are sent.
    OnRedeem.RaiseGuarded(answer.Redeemed);
    if (answer.Redeemed) {
      if (const auto analytics = ServiceLocator::Analytics()) {
        analytics->SendEvent_PrizeRedeem(Format("aywc_step_{0}", step), ANALYTICS_EVENT_ID,
                                         answer.userTransaction, analytics::FeatureCtxType::aycw);
        analytics->SendEvent_SpecialeventLeave(EventId(), ANALYTICS_EVENT_ID);
      }
    }
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    ConnectionError();
    // Tells whoever waits on OnRedeem that the attempt failed, before the new status arrives.
    OnRedeem.RaiseGuarded(false);
    RefreshContext();
  }
}

Promise<PrizeList> AYCWController::RedeemChest() { return Promise<PrizeList>(RedeemTheChest()); }

// Redeems for the chest panel and returns the prizes to show, or throws the original failure.
Task<PrizeList> AYCWController::RedeemTheChest() {
  // The error is carried out of the handler because C++ does not allow co_await inside a catch
  // block, and the recovery below has to wait for a new status.
  ErrorPtr failure;
  try {
    const auto context = co_await GetTypedContext();
    if (!context) throw InvalidOperationError("no context");
    const int step = cachedContext ? cachedContext->UserData().currentStep : -1;
    const auto answer = co_await cloud::RedeemRewardNew<cloud::NoData, AYCWRedeemResponse>(kReward);
    // A refusal is turned into an error so that it takes the same recovery as a lost answer.
    if (!answer.Redeemed) throw InvalidOperationError("not redeemed");
    // After the event's end the climb is reset on the server, and Restart publishes the context
    // that results. While it runs, the redeemed status is published at once and then fetched
    // again. Neither is awaited, so the chest gets its prizes without delay.
    if (Status() == EventStatus::Ended) {
      Reset();
    } else {
      cachedContext = CreateContext(answer.Data.status);
      Publish();
      RefreshContext();
    }
    if (const auto analytics = ServiceLocator::Analytics()) {
      analytics->SendEvent_PrizeRedeem(Format("aywc_step_{0}", step), ANALYTICS_EVENT_ID,
                                       answer.userTransaction, analytics::FeatureCtxType::aycw);
    }
    co_return answer.Data.Prizes();
  } catch (...) {
    failure = ErrorPtr::Current();
  }
  LogException(failure);
  // Refused, or paid with an answer that did not come: the status is asked again before the chest
  // hears of the failure, so that it knows whether it stands opened, and the panel under it too.
  co_await Settled(FetchAndPublish());
  // Paid all the same: the top pays what its safe held, which the chest shows as one opened now.
  if (Redeemed() && !cachedContext->CurrentInsurance.IsEmpty()) {
    co_return cachedContext->CurrentInsurance;
  }
  failure.Throw();
}

// With no context held the answer is false, so an unknown status reads as not redeemed.
bool AYCWController::Redeemed() const {
  return cachedContext && cachedContext->UserData().redeemed;
}

void AYCWController::OpenConfirmPopup() { ConfirmPopup().Forget(); }

// Fills the popup with what the player holds and what the next checkpoint would pay. At step 0
// with positions 3, 6 and 10, c is -1, so the target is the first checkpoint and NoPrize is set.
Task<> AYCWController::ConfirmPopup() {
  const auto context = co_await GetTypedContext();
  if (!context) co_return;
  const int c = GetCurrentCheckpoint(context->Checkpoints(), context->UserData());
  const int n = c + 1;
  auto popup = MakeRef<AYCWConfirmPopupContext>();
  // On the last checkpoint there is no next one, so the target prize and the view keep their
  // defaults.
  if (n < context->Checkpoints().Count()) {
    const auto& next = context->Checkpoints()[n];
    popup->TargetPrize = next.Prizes();
    const int length = context->Config ? context->Config->length : 10;
    // A next checkpoint at the climb's length is the jackpot: step 7 with positions 3, 6 and 10
    // and length 10 looks at position 10. Its prizes are cleared unless the status allows them to
    // be shown.
    if (next.position >= length) {
      popup->ActiveView = AYCWConfirmPopupContext::View::JACKPOT;
      if (!context->UserData().showJackpotPrizes) popup->TargetPrize.Clear();
    }
  }
  popup->CurrentInsurance = context->CurrentInsurance;
  popup->ShowJackpotBox = context->ShowJackpotBox;
  popup->NoPrize = c == -1;
  popup->CurrentStep = context->UserData().currentStep;
  co_await ServiceLocator::Navigator()->Open(kAYCWResetConfirmPopup, popup);
}

void AYCWController::OpenEndEventPopup() { EndEventPopup().Forget(); }

Task<> AYCWController::EndEventPopup() {
  ServiceLocator::Log()->Debug("OpenEndEventPopup START");
  const auto context = co_await GetTypedContext();
  if (!context) co_return;
  auto popup = MakeRef<AYCWConfirmPopupContext>();
  const int length = context->Config ? context->Config->length : 10;
  // The jackpot view is for a climb that ended exactly on the top; a lower step shows the
  // insurance.
  popup->ActiveView = context->UserData().currentStep == length
                          ? AYCWConfirmPopupContext::View::JACKPOT
                          : AYCWConfirmPopupContext::View::INSURANCE;
  popup->CurrentInsurance = context->CurrentInsurance;
  popup->TargetPrize = context->Jackpot;
  popup->ShowJackpotBox = context->ShowJackpotBox;
  popup->CurrentStep = context->UserData().currentStep;
  co_await ServiceLocator::Navigator()->Open(kAYCWEndEventPopup, popup);
}

// Judges by the table of the last join operation, so it still answers when the table panel has
// already been left, as OnEndMatch needs.
bool AYCWController::AtEventTable() const {
  if (!IsActive()) return false;
  const auto joins = ServiceLocator::JoinRoomController();
  const auto last = joins ? joins->LastJoinOperation() : nullptr;
  return last && last->JoinArgs.table && last->JoinArgs.table->id == TableId();
}

void AYCWController::FollowMatches() {
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator) return;
  // The earlier subscription is cancelled first, so that calling this again does not report the
  // end of one match twice.
  tableLeft_.Cancel();
  tableLeft_ = navigator->AddPanelTransitionEvent("GameTablePanel",
                                                  navigation::TransitionType::END_TRANSITION_FROM,
                                                  {this, &AYCWController::OnEndMatch});
}

void AYCWController::OnStartMatch() {
  if (AtEventTable()) MatchStarted().Forget();
}

Task<> AYCWController::MatchStarted() {
  const auto context = co_await GetTypedContext();
  const auto analytics = ServiceLocator::Analytics();
  if (!context || !analytics) co_return;
  const int step = context->UserData().currentStep;
  // Step 0 is the start of a climb, so the join event goes out ahead of the attempt; later steps
  // send the attempt alone.
  if (step == 0) analytics->SendEvent_SpecialeventJoin(EventId(), ANALYTICS_EVENT_ID, {});
  analytics->SendEvent_SpecialeventAttempt(EventId(), step, ANALYTICS_EVENT_ID, {});
}

void AYCWController::OnEndMatch() {
  if (AtEventTable()) MatchEnded().Forget();
}

Task<> AYCWController::MatchEnded() {
  // The panel under the table shows the match's outcome, a loss as much as a win.
  const auto context = co_await FetchAndPublish();
  if (!context || context->UserData().lastStepLost) co_return;
  if (const auto analytics = ServiceLocator::Analytics()) {
    const int step = context->UserData().currentStep;
    analytics->SendEvent_SpecialeventProgress(EventId(), step, ANALYTICS_EVENT_ID);
    // Reaching the top sends the completion in addition to the progress. No default length is
    // assumed here, so without a configuration no completion is reported.
    if (context->Config && step == context->Config->length) {
      analytics->SendEvent_SpecialeventComplete(EventId(), step, ANALYTICS_EVENT_ID);
    }
  }
}

navigation::ContextPromise AYCWTableConfigContextProvider::GetContext(
    Ref<navigation::IPanelContextProviderArgs>) {
  return navigation::ContextPromise(Get());
}

Task<Ref<navigation::IPanelContext>> AYCWTableConfigContextProvider::Get() {
  auto& controller = Shared<AYCWController>();
  // Awaited for its effect, not its result: TableId prefers the context's table and would
  // otherwise fall back on the configuration.
  co_await controller.GetTypedContext();
  const auto user = data::CurrentUser();
  const auto tables = Services::Get<data::ITreskKorvexTablesService>();
  const auto table =
      tables->GetFromId(user ? user->League().CurrentLeague() : 0, controller.TableId());
  if (!table) throw InvalidOperationError("No table of the event");
  // The table is loaded before the context is handed over, so the panel does not receive one that
  // is still loading. A player who is not known is looked up in league 0.
  co_await ServiceLocator::TablesManager()->LoadTable(table);
  co_return Ref<navigation::IPanelContext>(MakeRef<match::TableConfigContext>(table));
}

}  // namespace tresk::events
