/*
 * Loads and keeps the state of the pickaxe dig, and carries the player's actions on it to the
 * server. A load joins the status, the configuration and the bundle's data into one context, which
 * becomes `_currentPickaxeContext` and is announced through `onContextChanged`; the visibility
 * checks, the home button, the mineral lookup and the chest all read that context. A successful
 * break edits its current step in place, while a redeemed chest drops the cached context and loads
 * anew. The authority at the end asks the same shared controller, so it opens no popup until a
 * context has been loaded.
 */
#include "minigames/pickaxe/pickaxe_controller.h"

#include "analytics/analytics_manager.h"
#include "cloud/context/i_tresk_novrise_user_context.h"
#include "data/config/records/store_configs.h"
#include "data/config/tresk_config.h"
#include "data/services/i_asset_bundle_manager.h"
#include "data/services/inventory.h"
#include "events/framework/unified_special_events_controller.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "foundation/time/now_provider.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "minigames/minigames_operations.h"
#include "minigames/pickaxe/pickaxe_screens.h"
#include "minigames/pickaxe/pickaxe_views.h"
#include "monetization/ads/ads_manager.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "ui/kit/labels.h"

namespace tresk::minigames {

const Static<bool> PickaxeController::invitationHeld;
namespace {

// The longest wait for a rewarded video to load; past it, `WatchVideo` takes its failure path.
constexpr float kVideoLoadSeconds = 30;
/// The server's refusal of a break when the player has no pickaxe left.
constexpr int kNoPickaxeLeft = 5;

void LogRefusal(const PickaxeOperationResult& answer) {
  ServiceLocator::Log()->Error(Format("{0} - {1}", answer.errorCode, answer.errorMessage));
}

// Text without a zone is read as UTC. Unreadable text becomes the minimum date, which is earlier
// than a dig's start, so a damaged stored date counts as not joined and not yet opened.
DateTime ParseDate(std::string_view text) {
  return DateTime::TryParse(text, DateStyle::AssumeUniversal).ValueOr(DateTime::MinValue());
}

Promise<> NoNavigation() { return ServiceLocator::Navigator()->WaitUntilUnlocked(); }

/// Lends the controller to the chest panel, which keeps what redeems it.
class PickaxeChest : public RefCounted, public store::IChestRedeemable {
 public:
  Promise<List<Ref<data::IExtendedPrize>>> RedeemChest() override {
    return Shared<PickaxeController>().RedeemChest();
  }
  bool Redeemed() const override { return Shared<PickaxeController>().Redeemed(); }
};

}  // namespace

Promise<Ref<PickaxeConfig>> PickaxeConfigNewUsers() {
  return data::RemoteConfig()->Get<PickaxeConfig>("newUsers");
}

Promise<Ref<PickaxeConfig>> PickaxeConfigOldUsers() {
  return data::RemoteConfig()->Get<PickaxeConfig>("oldUsers");
}

// Clearing `_isInitialized` lets the next loaded context subscribe to the inventory again.
void PickaxeController::Inject(Container&) {
  ForgetForANewStart();
  _isInitialized = false;
}

// The event passed in is not looked at: whichever it is, the cached context is dropped and a load
// is started that nobody waits for.
void PickaxeController::SetCurrentEvent(Ref<events::UnifiedSpecialEvent>) {
  InvalidateCachedContext();
  GetContext().Forget();
}

Promise<Ref<PickaxeContext>> PickaxeController::DoGetContext(Ref<navigation::NoArgs>) {
  return Promise<Ref<PickaxeContext>>(DoGetContextAsync());
}

// Loads in a chain, as each part names the next: the status gives the configuration's type, and
// the configuration gives the bundle. A refusal, an inactive event or a failure while loading
// yields null and leaves `_currentPickaxeContext` as it was, without raising `onContextChanged`.
// Callers therefore have to check the result for null.
Task<Ref<PickaxeContext>> PickaxeController::DoGetContextAsync() {
  try {
    auto context = MakeRef<PickaxeContext>();
    context->Status = co_await minigames::PickaxeGetStatus();
    if (!context->Status.success) {
      LogRefusal(context->Status);
      co_return nullptr;
    }
    if (!context->Status.EventActive()) co_return nullptr;
    // Counted before the configuration and the bundle are loaded, so a failure in either does not
    // undo the join.
    CountJoin(context->Status);
    context->Config = co_await GetConfigPromise(context->Status.configType);
    const auto bundles = ServiceLocator::AssetBundleManager();
    if (!bundles) throw InvalidOperationError("No asset bundles");
    co_await bundles->WaitManifest();
    const std::string url = context->Config->bundleUrl;
    // The data file is named after its bundle: for the url "dig_a", the asset "dig_a.json" is
    // loaded from "dig_a".
    context->BundleData = FromJson<PickaxeBundleData>(co_await bundles->Load(url, url + ".json"));
    context->BundleData.bundle = url;
    // This is reached at every load, and the flag keeps later loads from subscribing again. It
    // stays false while no inventory is registered, so the next load tries once more.
    if (!_isInitialized) {
      if (const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>()) {
        inventory->InventoryUpdated.Subscribe(this, &PickaxeController::OnInventoryUpdated);
        _isInitialized = true;
      }
    }
    // Taken before the new context is stored; afterwards both sides of the comparison would look
    // at the same context and no change would be seen.
    const bool shown = ShownWith(_currentPickaxeContext);
    _currentPickaxeContext = context;
    onContextChanged.Raise(context);
    // Home asked before the dig had loaded, and was told no: its button comes in now, and goes
    // where the dig the server gives now is over.
    if (ShownWith(context) != shown) {
      if (const auto events = ServiceLocator::UnifiedSpecialEventsController()) {
        events->VisibilityChanged();
      }
    }
    co_return context;
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    co_return nullptr;
  }
}

// Counts one join per round by comparing the stored join time with the round's start. If the round
// starts on day 10 and the first load comes on day 11, the stored default is earlier, so day 11 is
// stored and the event sent. A load on day 12 finds day 11 and returns, while a round starting on
// day 30 counts again. The time is stored even when there is no analytics service.
void PickaxeController::CountJoin(const PickaxeStatus& status) {
  const DateTime joined =
      ParseDate(SelectablePrefs::GetString(JOIN_EVENT_DATE_STORAGE_KEY, "2000-01-01"));
  if (joined >= status.dateRange.Start().ToUniversalTime()) return;
  SelectablePrefs::SetString(JOIN_EVENT_DATE_STORAGE_KEY, TrustedUtcNow().ToString("O"));
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_SpecialeventJoin(status.configType, kPickaxeEventType, {});
  }
}

Promise<Ref<PickaxeConfig>> PickaxeController::GetConfigPromise(std::string configType) {
  if (configType == "newUsers") return PickaxeConfigNewUsers();
  if (configType == "oldUsers") return PickaxeConfigOldUsers();
  // An unknown type rejects the promise instead of throwing here; the loader's `co_await` rethrows
  // it, so the load ends in a logged error and a null context.
  return Promise<Ref<PickaxeConfig>>::Rejected(
      ArgumentError(Format("No pickaxe configuration \"{0}\"", configType)));
}

// Answers at once from the context held. With none, it says no and starts a load, whose end tells
// the events controller if the answer has changed.
bool PickaxeController::IsVisibleForUser() {
  if (!_currentPickaxeContext) {
    GetContext().Forget();
    return false;
  }
  return ShownWith(_currentPickaxeContext);
}

bool PickaxeController::ShownWith(const Ref<PickaxeContext>& context) {
  if (!context || events::IsFeatureLocked(kPickaxeLock)) return false;
  const auto& status = context->Status;
  // The status flag is as old as the last read, but the date range is checked against the clock at
  // each call. A context loaded during the dig thus stops being shown when its range ends, without
  // a new read.
  return status.EventActive() && status.dateRange.IsActive(TrustedUtcNow());
}

bool PickaxeController::IsEventActive(DateTime now) const {
  return _currentPickaxeContext && _currentPickaxeContext->Status.dateRange.IsActive(now);
}

DateTime PickaxeController::EventStart() const {
  return _currentPickaxeContext ? _currentPickaxeContext->Status.dateRange.Start().ToUniversalTime()
                                : DateTime::MinValue();
}

bool PickaxeController::HasShownAdvPopup() const {
  return SelectablePrefs::GetInt(HasShownAdvPopupKey) == 1;
}

void PickaxeController::SetHasShownAdvPopup(bool shown) {
  SelectablePrefs::SetInt(HasShownAdvPopupKey, shown ? 1 : 0);
}

Promise<Template> PickaxeController::LoadButtonPrefab() {
  return GetContext().Then(kNoOwner, [](const Ref<navigation::IPanelContext>&) {
    // Reads the context kept by the controller and not the promise's value. If this load gave
    // null, a context kept from an earlier one can still supply the button; with none at all the
    // template is empty.
    const auto& context = Shared<PickaxeController>()._currentPickaxeContext;
    if (!context) return Template();
    // The path is copied into the template, so building the button later does not depend on the
    // context still being there. A bundle "dig_a" with the button "home" gives "dig_a/home".
    return Template([art = context->BundleData.bundle + "/" + context->BundleData.homeButton](
                        Node node) { BuildPickaxeHomeButton(node, art); });
  });
}

Promise<Optional<BreakBlockPickaxeOperationResult>> PickaxeController::PickaxeBreakBlock(
    PickaxeVector2 position) {
  return Promise<Optional<BreakBlockPickaxeOperationResult>>(PickaxeBreakBlockAsync(position));
}

// Asks the server to break one cell and applies the answer to the context held. A result is
// returned only when the answer succeeded and there was a current step to apply it to; a refusal,
// an error or a missing step gives an empty one. Errors are logged here and do not reach the
// caller.
Task<Optional<BreakBlockPickaxeOperationResult>> PickaxeController::PickaxeBreakBlockAsync(
    PickaxeVector2 position) {
  onBreakBlockStart.Raise(position);
  Optional<BreakBlockPickaxeOperationResult> result;
  try {
    co_await GetContext();
    const auto answer = co_await minigames::PickaxeBreakBlock(position);
    if (!answer.success && answer.errorCode == kNoPickaxeLeft) {
      // The device counted a pickaxe that the server had already spent, as a break whose answer
      // was lost leaves it: the player is told, as a tap with none left is, and the count is the
      // server's.
      ServiceLocator::Log()->Warning("[Pickaxe] {0} - {1}", answer.errorCode, answer.errorMessage);
      data::InventoryDelta none;
      none.currencies.Set("currency.pickaxe", data::CurrencyDelta{});
      cloud::TakeAnsweredBalances(none);
      kit::ShowToast(PickaxeGridBlockFiller::TranslationKeyNotEnoughPickaxes,
                     PickaxeGridBlockFiller::FallbackTextNotEnoughPickaxes);
    } else if (!answer.success) {
      LogRefusal(answer);
    } else if (PickaxeStep* step = _currentPickaxeContext
                                       ? _currentPickaxeContext->Status.CurrentStepPtr()
                                       : nullptr) {
      // Asked before the answer's minerals replace the step's, so the attempt is reported by the
      // grid as it stood at the tap: 1 over a mineral, 0 elsewhere.
      const bool underMineral = MineralAtPosition(position).HasValue();
      if (const auto analytics = ServiceLocator::Analytics()) {
        analytics->SendEvent_SpecialeventAttempt(_currentPickaxeContext->Status.configType,
                                                 underMineral ? 1 : 0, kPickaxeEventType,
                                                 answer.userTransaction);
      }
      // `step` points into the context held. There is no `co_await` between taking it and these
      // writes; one added there could let a load replace the context and leave the pointer
      // dangling.
      step->SetMinerals(answer.mineralsPosition);
      step->SetBrokenBlocks(answer.brokenBlocks);
      onContextChanged.Raise(_currentPickaxeContext);
      result = answer;
    }
  } catch (...) {
    ServiceLocator::Log()->Error(ErrorPtr::Current().Message());
  }
  // Stands after the try block, so that each `onBreakBlockStart` is followed by its end, whether
  // the break was applied, refused or failed.
  onBreakBlockEnd.Raise(position);
  // A break refused or unanswered leaves the grid as it stood, while the server may have broken
  // the cell (its answer lost): the grid is read again, so that it shows what the server holds.
  if (!result) ReadTheGridAgain().Forget();
  co_return result;
}

// Catches its own errors, since the caller forgets the task and could not receive them. The grid
// then stays as it was.
Task<> PickaxeController::ReadTheGridAgain() {
  try {
    co_await PickaxeGetStatus(true);
  } catch (...) {
    ServiceLocator::Log()->Warning("[Pickaxe] The grid was not read again: {0}",
                                   ErrorPtr::Current().Message());
  }
}

// Returns the first mineral in the step's order that covers the cell. A mineral whose id the
// configuration does not know has no size to test and is passed over. Without a context or a
// current step the result is empty.
Optional<PickaxeMineral> PickaxeController::MineralAtPosition(
    const PickaxeVector2& position) const {
  if (!_currentPickaxeContext) return {};
  const auto step = _currentPickaxeContext->Status.CurrentStep();
  if (!step) return {};
  for (const PickaxeMineral& mineral : step->mineralsPosition) {
    const auto kind = MineralById(mineral.id);
    if (kind && Overlaps(position, mineral.position, *kind)) return mineral;
  }
  return {};
}

Optional<PickaxeMineralConfig> PickaxeController::MineralById(const std::string& id) const {
  if (!_currentPickaxeContext || !_currentPickaxeContext->Config) return {};
  for (const PickaxeMineralConfig& kind : _currentPickaxeContext->Config->minerals) {
    if (kind.id == id) return kind;
  }
  return {};
}

bool PickaxeController::Overlaps(const PickaxeVector2& block, const PickaxeVector2& position,
                                 const PickaxeMineralConfig& size) {
  return minigames::Overlaps(block, position, size);
}

Promise<> PickaxeController::StepCompleted(int currentStepIndex) {
  return Promise<>(OpenChest(currentStepIndex));
}

Task<> PickaxeController::OpenChest(int currentStepIndex) {
  // Held for the whole coroutine: `chests` refers into this context, and a load that finishes
  // during the waits below may replace the member.
  const auto context = _currentPickaxeContext;
  if (!context || context->Status.Steps().IsEmpty()) co_return;
  const auto& chests = context->BundleData.chests;
  Optional<NamedRectTransform> chest;
  if (!chests.IsEmpty()) {
    // An index out of range takes the nearest chest: with three chests, 5 becomes 2 and -1 becomes
    // 0. The check for an empty list has to come first, as the upper bound would otherwise be -1.
    chest = chests[std::clamp(currentStepIndex, 0, chests.Count() - 1)];
  }
  const std::string bundle = context->BundleData.bundle;
  const std::string art = chest ? bundle + "/" + chest->graphicsPrefab : std::string();
  co_await NoNavigation();
  store::ChestPanelContext::CustomChestPanelContextData data;
  data.CloseChestNavigationPanel = kPickaxeMainPanel;
  data.CloseChestNavigationArgs.dontTrackHistory = true;
  co_await ServiceLocator::Navigator()->Open(
      "ChestRedeemPanel", MakeRef<store::ChestPanelContext>(
                              Template([art](Node node) { BuildPickaxeChest(node, art); }),
                              MakeRef<PickaxeChest>(), data));
}

Promise<List<Ref<data::IExtendedPrize>>> PickaxeController::RedeemChest() {
  return Promise<List<Ref<data::IExtendedPrize>>>(RedeemChestAsync());
}

// Redeems the current step's chest and returns its prizes. There is no catch here, so a failed
// call rejects the promise handed to the chest panel.
Task<List<Ref<data::IExtendedPrize>>> PickaxeController::RedeemChestAsync() {
  const auto answer = co_await PickaxeRewardRedeem();
  if (answer.Redeemed && _currentPickaxeContext) {
    const auto& status = _currentPickaxeContext->Status;
    const int index = status.CurrentStepIndex();
    // Analytics counts steps from 1: index 2 is sent as "pickaxe_level_3", and with three steps in
    // all it also reports the dig as complete. These values are read before the cached context is
    // dropped below, so they describe the step just redeemed and not the next one.
    const int step = index + 1;
    if (const auto analytics = ServiceLocator::Analytics()) {
      analytics->SendEvent_PrizeRedeem(Format("pickaxe_level_{0}", step), kPickaxeEventType,
                                       answer.userTransaction);
      if (status.Steps().Count() == step) {
        analytics->SendEvent_SpecialeventComplete(status.configType, step, kPickaxeEventType);
      }
      if (index >= 0) {
        analytics->SendEvent_SpecialeventProgress(status.configType, step, kPickaxeEventType);
      }
    }
    // The screens that follow the dig draw the next step once it is loaded.
    InvalidateCachedContext();
    GetContext().Forget();
  }
  // The prizes are read from the answer whether or not it says redeemed; only the analytics and
  // the new load depend on that flag.
  co_return data::ReadPrizes(answer.Data);
}

// Without a context nothing is known, so the answer is false. A context with no current step
// counts as redeemed, as there is no chest left to claim.
bool PickaxeController::Redeemed() const {
  if (!_currentPickaxeContext) return false;
  const auto step = _currentPickaxeContext->Status.CurrentStep();
  return !step || step->chestRedeemed;
}

Promise<bool> PickaxeController::WatchRewardedVideo(std::string source) {
  return Promise<bool>(WatchVideo(std::move(source)));
}

// Loads a rewarded video, then shows it and passes on whether it ended well. A failure on the way
// shows the retry toast and is thrown again, so callers must handle a rejected promise besides a
// false answer, which brings no toast from here.
Task<bool> PickaxeController::WatchVideo(std::string source) {
  try {
    const auto ads = ServiceLocator::AdsManager();
    if (!ads) throw InvalidOperationError("There are no ads");
    co_await ads->LoadRewardedVideo("").Timeout(
        ServiceLocator::PromiseTimer()->WaitFor(kVideoLoadSeconds));
    const auto videos = co_await data::RemoteConfig()->RewardedVideosConfig();
    co_return co_await ads->ShowRewardedVideo("", source, videos->waitForRewardTimeout);
  } catch (...) {
    kit::ShowToast("VideoPanel_Retry", "RIPROVA TRA UN ATTIMO...");
    throw;
  }
}

Promise<Optional<PickaxeOperationResult>> PickaxeController::PickaxeVideoRedeem() {
  return Promise<Optional<PickaxeOperationResult>>(PickaxeVideoRedeemAsync());
}

// A refusal gives an empty result, while a failed call rejects the promise, as nothing is caught
// here. The context raised after a success is the one already held: this method reads no new
// status.
Task<Optional<PickaxeOperationResult>> PickaxeController::PickaxeVideoRedeemAsync() {
  co_await GetContext();
  const auto answer = co_await minigames::PickaxeVideoRedeem();
  if (!answer.success) {
    LogRefusal(answer);
    co_return {};
  }
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_PrizeRedeem("pickaxe_video", kPickaxeEventType, answer.userTransaction);
  }
  if (_currentPickaxeContext) onContextChanged.Raise(_currentPickaxeContext);
  co_return answer;
}

Promise<> PickaxeController::PickaxeGetStatus(bool invokeContextChanged) {
  return Promise<>(PickaxeGetStatusAsync(invokeContextChanged));
}

// A refusal would leave the screens with no steps to draw, so the status they show stays.
Task<> PickaxeController::PickaxeGetStatusAsync(bool invokeContextChanged) {
  auto answer = co_await minigames::PickaxeGetStatus();
  if (!answer.success || !answer.EventActive()) {
    if (!answer.success) LogRefusal(answer);
    co_return;
  }
  // Only the status is replaced. The cached context keeps its configuration and bundle data, so
  // neither is loaded again for a new grid.
  if (cachedContext) cachedContext->Status = std::move(answer);
  if (invokeContextChanged && _currentPickaxeContext)
    onContextChanged.Raise(_currentPickaxeContext);
}

void PickaxeController::OnInventoryUpdated(const data::InventoryUpdate& update) {
  const auto* before = update.oldCurrencies.Find("pickaxe");
  const auto* after = update.currencies.Find("pickaxe");
  // Only a gain goes on; a spent pickaxe, an equal count or an update that lacks the currency on
  // either side ends here.
  if (!before || !after || *after <= *before) return;
  // The pickaxes fly only where their counter stands, the dig's panel, and so elsewhere draw
  // nothing of the chance that the rest of the game shares.
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator || !navigator->IsOpen(kPickaxeMainPanel)) return;
  if (const auto gains = ServiceLocator::CurrencyGainedAnimationsController()) {
    // The animation gets the gain and not the balance: going from 3 to 5 pickaxes is enqueued as 0
    // to 2.
    gains->Enqueue(
        {.currency = ui::CurrencyType::Pickaxe, .oldValue = 0, .newValue = *after - *before});
  }
}

DateTime PickaxeAuthority::lastOpenDateTime() {
  return ParseDate(SelectablePrefs::GetString(LastOpenDateTimeKey));
}

// The "O" format keeps the time's full precision and its zone, so `ParseDate` gets the same moment
// back.
void PickaxeAuthority::SetLastOpenDateTime(DateTime when) {
  SelectablePrefs::SetString(LastOpenDateTimeKey, when.ToString("O"));
}

// Opens the call-to-action popup on entering home, once for each round of the dig. `Break` is
// returned only when the popup is opened; every other path returns `Continue`. With a start on day
// 10 and a last opening on day 3, an entry on day 11 opens it and stores day 11; the next entry
// finds day 11 later than day 10 and continues.
navigation::AuthorityDirective PickaxeAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint&, navigation::AuthorityRunner&) {
  using navigation::AuthorityDirective;
  const auto flow = ServiceLocator::FTUEFlowController();
  // Without a flow controller the check is passed, as if the flow were completed.
  if (flow && !flow->FlowCompleted()) return AuthorityDirective::Continue;
  // Not into a dig that home shows no button for yet, as there would be no way back to it.
  if (!events::UnifiedSpecialEvent::SpecialEventsUnlocked() ||
      !events::UnifiedSpecialEvent::SpecialEventsHomeButtonUnlocked() ||
      events::IsFeatureLocked(kPickaxeLock)) {
    return AuthorityDirective::Continue;
  }
  const DateTime now = TrustedUtcNow();
  auto& controller = Shared<PickaxeController>();
  // `IsEventActive` is false without a context, so past this line `EventStart` is the dig's real
  // start and not its minimum-date fallback.
  if (*PickaxeController::invitationHeld || !controller.IsEventActive(now)) {
    return AuthorityDirective::Continue;
  }
  if (lastOpenDateTime() > controller.EventStart()) return AuthorityDirective::Continue;
  // Stored before the popup is opened, and the opening's promise is forgotten, so an opening that
  // fails still counts as this round's one.
  SetLastOpenDateTime(now);
  ServiceLocator::Navigator()->Open(kPickaxeCallToActionPopup).Forget();
  return AuthorityDirective::Break;
}

}  // namespace tresk::minigames
