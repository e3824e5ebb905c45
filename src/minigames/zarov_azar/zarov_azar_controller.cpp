/*
 * Runs a digging minigame whose mission and map change with the UTC day. The controller's actions
 * start a coroutine and return at once: completing the mission and digging merge the server's
 * answer into the cached status, while a purchase drops that status and reads it anew, and events
 * then tell the listeners. Small functions on the status decide what is dug, what can be bought
 * and how the mission reads. The authority at the end opens a popup on entering the home panel, at
 * most once a day for a new mission and once for a completed one, by days kept in each user's
 * preferences.
 */
#include "minigames/zarov_azar/zarov_azar_controller.h"

#include <vector>

#include "analytics/analytics_manager.h"
#include "analytics/external/analytics_wrapper.h"
#include "app/services/novrise_tresk_config.h"
#include "cloud/i_user_manager.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "minigames/minigames_operations.h"
#include "navigation/contexts/panel_context.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/engine/services/localization.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "ui/kit/labels.h"
#include "ui/time/app_clock.h"

namespace tresk::minigames {
namespace {

// The user's id is part of the key, so players sharing a device keep separate marks; it is read at
// each call and so follows a change of user.
std::string UserKey(const char* format) { return Format(format, data::CurrentUserId()); }

void ConnectionErrorToast() { kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE"); }

/// The text of a key, or the key itself.
std::string Localized(const std::string& key) { return Localization::TextOr(key, key); }

}  // namespace

void ZarovAzarIAP::Fields(Archive& field) {
  // The quoted names are the keys in the stored configuration, so they must stay as they are even
  // if the members are renamed.
  field("shortCode", shortCode);
  field("value", value);
}

void ZarovAzarConfig::Fields(Archive& field) {
  field("iap", iap);
  field("maxShovels", maxShovels);
}

// The status

bool GotAllPrizes(const ZarovAzarStatus& status) {
  return status.prizes.All([](const ZarovAzarPrize& prize) { return prize.redeemed; });
}

// Undug holes do not matter once the prizes are all redeemed: with 4 of 9 holes dug and nothing
// left to win, this is already true.
bool IsAllDigged(const ZarovAzarStatus& status) {
  return status.holes.All([](bool dug) { return dug; }) || GotAllPrizes(status);
}

bool HasShovels(const ZarovAzarStatus& status) { return status.shovels > 0; }
bool HasUsedShovels(const ZarovAzarStatus& status) { return status.shovelsUsed > 0; }
// Shovels are sold only when none is left and there is still something to dig; NextIAP repeats
// both conditions and also needs a configured pack.
bool CanBuyShovels(const ZarovAzarStatus& status) {
  return status.shovels < 1 && !IsAllDigged(status);
}

ZarovAzarConfig ZarovAzarLocalConfig() {
  const auto main = ServiceLocator::MainConfig();
  // Without a main configuration, or with a section that is not a JSON object, callers get a
  // default configuration instead of an error.
  if (!main || !main->zarovAzar.elements.IsObject()) return {};
  ZarovAzarSerializationConfig section;
  section.version = main->zarovAzar.version;
  section.elements = FromJsonValue<ZarovAzarConfig>(main->zarovAzar.elements);
  return section.elements;
}

// Packs are offered in order and the last one repeats: with three packs, 0, 1 and 2 purchases give
// packs 0, 1 and 2, and 5 purchases give pack 2 again. The empty list is ruled out first, as the
// index would otherwise be -1.
Optional<ZarovAzarIAP> NextIAP(const ZarovAzarStatus& status, const ZarovAzarConfig& config) {
  if (status.shovels > 0 || IsAllDigged(status) || config.iap.IsEmpty()) return {};
  return config.iap[std::min(status.iap_purchased, static_cast<int>(config.iap.Count()) - 1)];
}

void UpdateMission(ZarovAzarMission& cached, const ZarovAzarMission& mission) {
  cached.descriptionKey = mission.descriptionKey;
  cached.shortDescriptionKey = mission.shortDescriptionKey;
  cached.completed = mission.completed;
  cached.currentValue = mission.currentValue;
  cached.targetValue = mission.targetValue;
  cached.reward = mission.reward;
}

// Writes into the existing object instead of replacing it, so that whoever holds the same
// reference sees the new values. The mission is merged by UpdateMission, while the prizes and
// holes are replaced whole.
void UpdateContext(ZarovAzarStatus& cached, const ZarovAzarStatus& status) {
  cached.instanceEndTime = status.instanceEndTime;
  cached.shovels = status.shovels;
  cached.shovelsUsed = status.shovelsUsed;
  cached.iap_purchased = status.iap_purchased;
  UpdateMission(cached.mission, status.mission);
  cached.prizes = status.prizes;
  cached.holes = status.holes;
}

std::string ShortMissionDescription(const ZarovAzarMission& mission) {
  return Localized(mission.shortDescriptionKey);
}

// Gives the localized text and not the key itself; a key without a text comes back unchanged.
std::string ActionDescriptionKey(const ZarovAzarMission& mission) {
  return Localized(mission.actionDescriptionKey);
}

// Fills the mission's translated text with its arguments. An argument of type leanKey is itself a
// key and is translated first, while the others go in as they stand.
std::string GetTranslatedDescription(const ZarovAzarMission& mission) {
  std::vector<std::string> args;
  for (const auto& arg : mission.descriptionKey.args) {
    // A type that does not read counts as plain.
    const auto type = TryParseEnum<ZarovAzar_KeyType>(arg.type);
    const bool lean = type && *type == ZarovAzar_KeyType::leanKey;
    args.push_back(lean ? Localized(arg.value) : arg.value);
  }
  const std::vector<FormatArg> formatted(args.begin(), args.end());
  const std::string text = Localized(mission.descriptionKey.descriptionKey);
  // A translation whose placeholders do not fit the arguments is shown unformatted rather than
  // failing the caller.
  try {
    return FormatList(Culture::Current(), text, formatted);
  } catch (const FormatError&) {
    return text;
  }
}

// The server's operations

Promise<Ref<ZarovAzarStatus>> ZarovAzarOperations::GetStatus() { return ZarovAzar_GetStatus(); }
Promise<ZarovAzar_CompleteMission_Response> ZarovAzarOperations::CompleteMission() {
  return ZarovAzar_CompleteMission();
}
Promise<ZarovAzar_Dig_Response> ZarovAzarOperations::Dig(int holeId) {
  return ZarovAzar_Dig(holeId);
}

// The controller

bool ZarovAzarController::IsVisibleForUser() {
  return !events::IsFeatureLocked("specialEvents_zarovazar");
}

Promise<Template> ZarovAzarController::LoadButtonPrefab() {
  return Promise<Template>(LoadButton());
}

Task<Template> ZarovAzarController::LoadButton() {
  // The skin is read only after the season has been checked, or a seasonal button could be missed
  // on the first load. With no such skin, or one without a button prefab, the event's own button
  // is used.
  if (!HasCheckedSeasonality()) co_await UpdateCurrentSkin();
  const auto skin = GetCurrentSkin().As<events::SkinUIHomeButton>();
  if (skin && skin->GetSeasonalityHomeButtonPrefab())
    co_return skin->GetSeasonalityHomeButtonPrefab();
  co_return zarovAzarEventButtonPrefab;
}

namespace {

/// The UTC day, as the server changes its mission and map.
std::string Today() {
  // Read once, so that year, month and day belong to the same instant. Month and day are not
  // padded, as in "3_7", which does no harm because the text is only compared for equality. It is
  // also stored in preferences, so a new format would make today's marks read as unseen.
  const DateTime now = ui::AppClock()->UtcNow();
  return Format("{0}_{1}_{2}", now.Year(), now.Month(), now.Day());
}

}  // namespace

// The day is checked before the caching base class answers, so a status read at 23:59 UTC is
// fetched again by the first call after midnight.
navigation::ContextPromise ZarovAzarController::GetContext(
    Ref<navigation::IPanelContextProviderArgs> args) {
  // A status of an earlier day tells of a mission and a map that are gone.
  if (cachedContext && readOn_ != Today()) InvalidateCachedContext();
  return SeasonalityCachingPanelContextProvider::GetContext(std::move(args));
}

Promise<Ref<ZarovAzarStatus>> ZarovAzarController::DoGetContext(Ref<navigation::NoArgs>) {
  return Promise<Ref<ZarovAzarStatus>>(Load());
}

Task<Ref<ZarovAzarStatus>> ZarovAzarController::Load() {
  // Taken before the request: if midnight passes while the server answers, readOn_ holds the
  // earlier day and the next GetContext reads again, instead of keeping a possibly old status for
  // the whole new day.
  const std::string day = Today();
  const Ref<ZarovAzarStatus> status = co_await operations->GetStatus();
  readOn_ = day;
  if (!status) co_return status;
  const std::string end = status->instanceEndTime.ToString("O");
  // The event's end time serves as its identity. The start is reported when it differs from the
  // one stored for this user and is then stored, so further loads with the same end time report
  // nothing.
  if (end != SelectablePrefs::GetString(UserKey(KEY_FIRST_TIME))) {
    if (const auto analytics = ServiceLocator::Analytics()) {
      analytics->SendEvent_ZarovAzar_StartMission(status->mission.missionId,
                                                  status->mission.objective);
    }
    SelectablePrefs::SetString(UserKey(KEY_FIRST_TIME), end);
  }
  // Only compared here: the id is stored by SetLastMissionShown, and until that is called each
  // load reports the mission as new.
  if (status->mission.missionInstanceId != LastMissionShown()) {
    if (const auto external = ServiceLocator::ExternalAnalytics()) external->ZarovAzarNewMission();
  }
  co_return status;
}

std::string ZarovAzarController::LastMissionShown() {
  return SelectablePrefs::GetString(UserKey(MISSION_KEY));
}

void ZarovAzarController::SetLastMissionShown(const std::string& missionInstanceId) {
  SelectablePrefs::SetString(UserKey(MISSION_KEY), missionInstanceId);
}

// Returns at once; the coroutine deals with its failures itself by a log entry or a toast, so
// there is nothing for the caller to wait for.
void ZarovAzarController::CompleteMission() { RunCompleteMission().Forget(); }

Task<> ZarovAzarController::RunCompleteMission() {
  // The cover stays only while the context is fetched.
  const LoadingCover cover;
  const auto context = co_await Settled(GetTypedContext());
  cover.Lift();
  // There are two ways to fail: a rejected promise carries an error to log, while a fulfilled one
  // may hold a null status and has none.
  if (!context || !context.Value()) {
    if (!context) ServiceLocator::Log()->LogException(context.Error());
    ConnectionErrorToast();
    co_return;
  }
  // This reference keeps the status alive across the wait below, even if the cache is dropped
  // meanwhile.
  const Ref<ZarovAzarStatus> cached = context.Value();
  const auto call = operations->CompleteMission();
  const auto answer = co_await Settled(call);
  if (!answer) {
    ServiceLocator::Log()->LogException(answer.Error());
    ConnectionErrorToast();
    co_return;
  }
  // The server can answer and still refuse; the player sees the same toast, but there is no error
  // to log.
  if (!answer.Value().result) {
    ConnectionErrorToast();
    co_return;
  }
  const auto& status = answer.Value().status;
  if (const auto analytics = ServiceLocator::Analytics(); analytics && status) {
    analytics->SendEvent_ZarovAzar_CompleteMission(status->mission.missionId,
                                                   status->mission.objective);
  }
  // Merged before the events are raised, so that listeners read the new shovels. An answer without
  // a status leaves the cached one as it is, and both events still go out.
  if (status) UpdateContext(*cached, *status);
  OnContextUpdated.Raise(cached);
  OnShovelsAdded.Raise();
}

void ZarovAzarController::DigHole(int cellId) { RunDigHole(cellId).Forget(); }

Task<> ZarovAzarController::RunDigHole(int cellId) {
  // Each failing path below ends with this, carrying the cell that was asked for, so that
  // listeners learn which dig did not happen.
  const auto failed = [this, cellId] { OnHoleFailedToDig.Raise(DiggedHoleData{.holeId = cellId}); };
  const auto context = co_await Settled(GetTypedContext());
  if (!context || !context.Value()) {
    if (!context) ServiceLocator::Log()->LogException(context.Error());
    failed();
    co_return;
  }
  const Ref<ZarovAzarStatus> cached = context.Value();
  const auto users = ServiceLocator::UserManager();
  // Taken before the dig is sent, so that it shows the user without the prize. It travels with
  // OnHoleDigged, and AfterDelta accepts it back to finish the operation.
  const auto oldUser = users ? users->BeforeDeltaOperation() : nullptr;
  const auto answer = co_await Settled(operations->Dig(cellId));
  if (!answer) {
    ServiceLocator::Log()->LogException(answer.Error());
    failed();
    co_return;
  }
  const auto& dug = answer.Value();
  // A refused dig is no exception: listeners are told of it, but nothing is logged.
  if (!dug.result) {
    failed();
    co_return;
  }
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_ZarovAzar_Dig(dug.holeId, dug.prize.prizeFound);
    if (dug.prize.prizeFound) {
      // Uses the purchase count from before the merge further down: 0 gives "zarovazar_free" and 2
      // gives "zarovazar_iap2". Moving the merge above this could change the reported id.
      const std::string prizeId = cached->iap_purchased != 0
                                      ? Format("zarovazar_iap{0}", cached->iap_purchased)
                                      : std::string("zarovazar_free");
      analytics->SendEvent_PrizeRedeem(prizeId, "zarov_azar", dug.userTransaction,
                                       analytics::FeatureCtxType::zarov_azar);
    }
  }
  if (const auto external = ServiceLocator::ExternalAnalytics()) external->ZarovAzarDig();
  // Merged before OnHoleDigged, so a listener that reads the context finds the hole already dug.
  // The event's own fields come from the answer and not from the status.
  if (dug.status) UpdateContext(*cached, *dug.status);
  OnHoleDigged.Raise(DiggedHoleData{.holeId = dug.holeId,
                                    .prizeFound = dug.prize.prizeFound,
                                    .prizeDetails = dug.prize.PrizeDetails(),
                                    .oldUser = oldUser});
}

void ZarovAzarController::BuyShovels() { RunBuyShovels().Forget(); }

Task<> ZarovAzarController::RunBuyShovels() {
  // The cached status decides which pack is next, so without one the purchase does not start; the
  // failure is logged and no toast is shown.
  const auto context = co_await Settled(GetTypedContext());
  if (!context || !context.Value()) {
    if (!context) ServiceLocator::Log()->LogException(context.Error());
    co_return;
  }
  const auto pack = NextIAP(*context.Value(), ZarovAzarLocalConfig());
  // Ends quietly while shovels remain, when everything is dug or when no packs are configured.
  if (!pack) co_return;
  // A failed purchase is told by the purchase's own flow, and changes nothing here.
  const auto bought = co_await Settled(
      Shared<store::ProductOrVirtualGoodPurchaserSO>().PurchaseAsync(pack->shortCode));
  if (!bought) co_return;
  // No status is taken from the purchase's result, so the cached one is dropped; otherwise the
  // read below could return it with the old number of shovels.
  InvalidateCachedContext();
  const auto fresh = co_await Settled(GetTypedContext());
  if (!fresh || !fresh.Value()) {
    if (!fresh) ServiceLocator::Log()->LogException(fresh.Error());
    co_return;
  }
  OnContextUpdated.Raise(fresh.Value());
  OnShovelsAdded.Raise();
}

// Does nothing without a cached status. Otherwise listeners get that status first, and then the
// navigation goes back.
void ZarovAzarController::CloseEndOverlay() {
  if (!cachedContext) return;
  OnCloseEndOverlay.Raise(cachedContext);
  ServiceLocator::Navigator()->Back().Forget();
}

// Starts at most one read a day, however often it is called. readOn_ alone could not ensure that,
// since it changes only when the server has answered; readAgainOn_ is set beforehand and holds
// back calls made during the read or after a failed one.
void ZarovAzarController::ReadTheNewDay() {
  const std::string today = Today();
  if (!cachedContext || readOn_.empty() || readOn_ == today || readAgainOn_ == today) return;
  readAgainOn_ = today;
  RunReadTheNewDay().Forget();
}

Task<> ZarovAzarController::RunReadTheNewDay() {
  // The status of an earlier day is dropped on the way.
  const auto fresh = co_await Settled(GetTypedContext());
  if (!fresh || !fresh.Value()) {
    if (!fresh) ServiceLocator::Log()->LogException(fresh.Error());
    co_return;
  }
  // Only the context event is raised, since a new day's status is no gain of shovels to announce.
  OnContextUpdated.Raise(fresh.Value());
}

// A mission that has not reached its target is read again at the next visit, so its progress comes
// fresh from the server; one that has reached it stays cached.
void ZarovAzarController::InvalidateContextOnExit() {
  if (cachedContext && !cachedContext->mission.IsTargetReached()) InvalidateCachedContext();
}

// Does nothing without a user, which is what RunDigHole passes on when there was no user manager.
void ZarovAzarController::AfterDelta(Ref<data::TreskUser> oldUser) {
  if (const auto users = ServiceLocator::UserManager(); users && oldUser) {
    users->AfterDeltaOperation(oldUser);
  }
}

// The authority

const Static<bool> ZarovAzarAuthority::popupHeld;

// Compares the stored day with today, so the mark lapses by itself at midnight UTC and needs no
// reset.
bool ZarovAzarAuthority::NewMissionSeen() const {
  return SelectablePrefs::GetString(UserKey(KEY_NEW_MISSION)) == Today();
}

void ZarovAzarAuthority::SetNewMissionSeen(bool seen) {
  SelectablePrefs::SetString(UserKey(KEY_NEW_MISSION), seen ? Today() : std::string());
}

// Kept under a key of its own, so a completed mission can still be announced on a day whose new
// mission was already seen.
bool ZarovAzarAuthority::CompletedMissionSeen() const {
  return SelectablePrefs::GetString(UserKey(KEY_COMPLETED_MISSION)) == Today();
}

void ZarovAzarAuthority::SetCompletedMissionSeen(bool seen) {
  SelectablePrefs::SetString(UserKey(KEY_COMPLETED_MISSION), seen ? Today() : std::string());
}

void ZarovAzarAuthority::OnEnable() {
  Authority::OnEnable();
  if (const auto navigator = ServiceLocator::Navigator()) {
    // Arriving at the panel counts as seeing the new mission, however the player got there, so the
    // popup does not announce it later that day.
    panel_ = navigator->AddPanelTransitionEvent(kZarovAzarPanel,
                                                navigation::TransitionType::END_TRANSITION_TO,
                                                {this, [this] { SetNewMissionSeen(true); }});
  }
}

void ZarovAzarAuthority::OnDisable() {
  // Ends what OnEnable registered; a registration left in place would be joined by a second one at
  // the next enable.
  panel_.Cancel();
  Authority::OnDisable();
}

// Break is returned only when the popup has been opened; every other way out returns Continue and
// leaves the marks unchanged.
navigation::AuthorityDirective ZarovAzarAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint&, navigation::AuthorityRunner&) {
  using navigation::AuthorityDirective;
  const auto located = ServiceLocator::ZarovAzarController();
  if (!located || *popupHeld) return AuthorityDirective::Continue;
  auto& controller = *located;
  const DateTime now = ui::AppClock()->UtcNow();
  if (!controller.CurrentEvent || !controller.CurrentEvent->IsActive(now, true) ||
      !events::UnifiedSpecialEvent::SpecialEventsUnlocked() || !controller.IsVisibleForUser() ||
      !events::UnifiedSpecialEvent::SpecialEventsHomeButtonUnlocked()) {
    return AuthorityDirective::Continue;
  }
  // The season's check is started but not waited for, so this entry passes without a popup and a
  // later one can open it.
  if (!controller.HasCheckedSeasonality()) {
    controller.UpdateCurrentSkin().Forget();
    return AuthorityDirective::Continue;
  }
  const auto user = data::CurrentUser();
  if (!user || user->GetNotificationCount("ZarovAzar") < 1) return AuthorityDirective::Continue;
  ZarovAzar_HintData hint;
  try {
    // The hint is text from the user's notification data; one that does not parse is treated as no
    // hint.
    hint = FromJson<ZarovAzar_HintData>(user->GetNotificationData("ZarovAzar"));
  } catch (const Error&) {
    return AuthorityDirective::Continue;
  }
  bool reached = false;
  // A completed mission is tried first. If it was already announced today, the second test sees a
  // status other than a new mission and passes on; a new mission gets through only while unseen.
  if (!CompletedMissionSeen() && hint.status == NOTIFICATION_COMPLETED_MISSION) {
    SetCompletedMissionSeen(true);
    reached = true;
  } else if (NewMissionSeen() || hint.status != NOTIFICATION_NEW_MISSION) {
    return AuthorityDirective::Continue;
  }
  // Set for both kinds, so after a completed mission's popup no new mission is announced that day.
  // The marks are written before the popup opens, so that entering the home panel again meanwhile
  // does not open a second one.
  SetNewMissionSeen(true);
  ServiceLocator::Navigator()
      ->Open(kZarovAzarAuthorityPopup, MakeRef<navigation::BoolPanelContext>(reached))
      .Forget();
  return AuthorityDirective::Break;
}

}  // namespace tresk::minigames
