/*
 * Decides at navigation entry points whether to offer a guest one of two sign-in popups, and
 * handles what the player does in them. Each Execute either answers Continue or starts a popup and
 * answers Break. The popup is opened in the background by OpenWhenFree, so Execute returns before
 * it is on screen. A stored date and a stored flag carry the decisions from one check to the next,
 * and the popup's own buttons write that date too. For the logout popup, the provider turns a
 * player's id into the context that the filler then shows.
 */
#include "accounts/authorities/login_authorities.h"

#include "accounts/screens/login_buttons.h"
#include "cloud/context/i_korvex_cloud_context.h"
#include "cloud/i_user_manager.h"
#include "cloud/users/user_data_manager.h"
#include "data/config/records/app_configs.h"
#include "data/config/tresk_config.h"
#include "data/tables/club_war_tables.h"
#include "data/tables/table_config.h"
#include "data/user/tresk_user.h"
#include "foundation/async/promise_timer.h"
#include "foundation/preferences/persistent_property.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "ftue/flow/ftue_config.h"
#include "match/join/join_room_controller.h"
#include "navigation/navigator.h"
#include "navigation/suppliers.h"
#include "platform/base/log.h"
#include "platform/engine/text/text.h"
#include "store/currency/currency_panel.h"
#include "ui/badge/user_info_panel.h"
#include "ui/format/formatter.h"

namespace tresk::accounts {
namespace {

using navigation::AuthorityDirective;

// The key ties each read to the earlier writes, since a new property object is made on each call.
// Another key would lose the date already stored on a device.
BetterPersistentDateTime LastSeenPreference() {
  return BetterPersistentDateTime("LoginSocialSeen");
}
BetterPersistentInt PopupSeenPreference() {
  return BetterPersistentInt("KorvexInvoluntaryLogoutPopupSeen");
}

/// Waits until no navigation is under way, so that the popup is not refused.
Promise<> OpenWhenFree(std::string panel, Ref<navigation::IPanelContextProviderArgs> args) {
  const auto navigator = ServiceLocator::Navigator();
  co_await ServiceLocator::PromiseTimer()->WaitWhile(
      kNoOwner, [navigator] { return navigator && navigator->IsNavigating(); });
  // Null arguments choose the plain Open, as for "LoginSocialPopup". "InvoluntaryLogoutPopup"
  // comes with a player's id and takes the other branch.
  if (args) {
    co_await navigator->OpenWith(panel, args);
  } else {
    co_await navigator->Open(panel);
  }
}

/// The tables of the club war, the medieval war and the first run invite nobody. A feature
/// without its configuration has no table.
bool IsEventTable(const data::TableConfig& table) {
  if (data::ClubWarOfTable(table.id)) return true;
  const auto ftue = data::RemoteConfig()->SyncFtueFlowConfig();
  // The material counts only when the configuration names one. Without the empty check, an unset
  // value would match a table that has no material either.
  return ftue && !ftue->ftueTableMaterial.empty() && table.material == ftue->ftueTableMaterial;
}

int64_t LinkTokens() {
  const auto config = data::RemoteConfig()->SyncLoginSocialConfig();
  // Without the configuration the popup still has a figure to show, 20.
  return config ? config->tokens : 20;
}

}  // namespace

DateTime LoginSocialAuthority::LastSeen() { return LastSeenPreference().Value(); }
void LoginSocialAuthority::SetLastSeen(DateTime date) { LastSeenPreference().SetValue(date); }

// Asks for the day check only after a lost match at an ordinary table. When the controller, the
// operation, the table or its id is absent, the table test is passed over and the match outcome
// alone decides.
AuthorityDirective LoginSocialAuthority::Execute(const navigation::ExitGamePanelEntryPoint&,
                                                 navigation::AuthorityRunner&) {
  const auto join = ServiceLocator::JoinRoomController();
  const auto last = join ? join->LastJoinOperation() : nullptr;
  const auto table = last ? last->JoinArgs.table : nullptr;
  if (table && !table->id.empty() && IsEventTable(*table)) return AuthorityDirective::Continue;
  const auto users = ServiceLocator::UserManager();
  if (users->LastMatchOutcome != cloud::CloudMatchResult::Lost) return AuthorityDirective::Continue;
  return CheckDays(3);
}

// Needs no match result, but shares the stored date with the handler above: a popup shown after a
// lost match also keeps this one away for three days.
AuthorityDirective LoginSocialAuthority::Execute(const navigation::EnterProfilePanelEntryPoint&,
                                                 navigation::AuthorityRunner&) {
  LogDebug("Entering authority social, checking days");
  return CheckDays(3);
}

// The stored date moves only when the popup opens: a check that only looks must not put it off,
// or checks less than `days` apart would put it off for ever.
AuthorityDirective LoginSocialAuthority::CheckDays(int days) {
  if (ConnectedToSocial()) return AuthorityDirective::Continue;
  const DateTime lastSeen = LastSeen().ToUniversalTime();
  const DateTime now = DateTime::UtcNow();
  // The year is tested first because the popup's buttons store the latest date, and adding days to
  // that would leave the range of DateTime. Otherwise the limit is exact: with 3 days and a last
  // showing on 1 March at 10:00 UTC, 4 March 09:59 continues and 10:00 opens.
  if (lastSeen.Year() > 2999 || now < lastSeen + TimeSpan::FromDays(days)) {
    return AuthorityDirective::Continue;
  }
  // Stored before the background opening begins, so a second check made while that still waits
  // finds the new date and starts no second popup.
  SetLastSeen(now);
  OpenWhenFree("LoginSocialPopup", nullptr).Forget();
  return AuthorityDirective::Break;
}

// Loads the record for the id in the arguments; null arguments throw, as there is no player to
// load.
Promise<Ref<TreskUserContext>> TreskUserContextProvider::DoGetContext(
    Ref<navigation::StringPanelContextProviderArgs> args) {
  if (!args) throw ArgumentError("No player to show");
  const auto user = co_await ServiceLocator::UserDataManager()->GetUser(args->Data);
  const auto context = MakeRef<TreskUserContext>(user);
  const auto cloud = Services::GetIfRegistered<cloud::IKorvexCloudContext>();
  const auto userContext = cloud ? cloud->UserContext() : nullptr;
  // The hint is given only for the account last used here. The stored network is text, so it is
  // compared with the text of both kinds; any other text leaves the network empty.
  if (userContext && userContext->LastAccessUserId == args->Data) {
    for (const auto kind : {data::KorvexAccountTypes::Facebook, data::KorvexAccountTypes::Apple}) {
      if (userContext->LastAccessNetwork == ToText(kind)) context->network = kind;
    }
  }
  co_return context;
}

void InvoluntaryLogoutAuthority::Awake() {
  ServiceLocator::UserManager()->LoginLogout.Subscribe(
      this, &InvoluntaryLogoutAuthority::UserManagerOnLoginLogout);
}

bool InvoluntaryLogoutAuthority::PopupSeen() { return PopupSeenPreference().Value() == 1; }
void InvoluntaryLogoutAuthority::SetPopupSeen(bool seen) {
  PopupSeenPreference().SetValue(seen ? 1 : 0);
}

// Works through its conditions from cheapest to last: readiness, a linked account, the seen flag,
// then the last account's id. Only when all of them pass is the popup started.
AuthorityDirective InvoluntaryLogoutAuthority::Execute(const navigation::EnterHomePanelEntryPoint&,
                                                       navigation::AuthorityRunner&) {
  const auto navigationUser = navigation::Supplied<navigation::INavigationUser>();
  const auto cloud = Services::GetIfRegistered<cloud::IKorvexCloudContext>();
  // While any of these is missing the flag is left alone, so the next entry to the home panel
  // decides afresh.
  if (!navigation::FirstTimeFlowCompleted() || !navigationUser ||
      !navigationUser->OpenAppWasDone() || !cloud || !cloud->Available()) {
    return AuthorityDirective::Continue;
  }
  if (ConnectedToSocial()) {
    // Clearing the flag for a linked player lets the popup come again if the link is lost later.
    SetPopupSeen(false);
    return AuthorityDirective::Continue;
  }
  if (PopupSeen()) return AuthorityDirective::Continue;
  const std::string lastAccess = cloud->Execute(
      [](cloud::ITreskNovriseUserContext& context) { return context.LastAccessUserId; },
      std::string());
  if (lastAccess.empty()) return AuthorityDirective::Continue;
  OpenWhenFree("InvoluntaryLogoutPopup",
               MakeRef<navigation::StringPanelContextProviderArgs>(lastAccess))
      .Forget();
  // Set at once and not when the popup closes, so coming home again while the opening still waits
  // does not queue another.
  SetPopupSeen(true);
  return AuthorityDirective::Break;
}

// After this event a linked player has the flag cleared and a guest has it set. A sign-out that
// raises the event is therefore not followed by the popup.
void InvoluntaryLogoutAuthority::UserManagerOnLoginLogout() { SetPopupSeen(!ConnectedToSocial()); }

void InvoluntaryLogoutFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto player = context.As<TreskUserContext>();
  Fill(player ? player->User : nullptr);
  // Must follow the other Fill, which resets the network from the record. The context's value then
  // wins where there is one.
  if (player && player->network) network_ = player->network;
}

void InvoluntaryLogoutFiller::Fill(Ref<data::TreskUser> shown) {
  user = shown;
  network_ = user ? user->SocialNetwork() : Optional<data::KorvexAccountTypes>();
  // A null player also clears the kept user, which makes the login button do nothing; the widgets
  // keep what they showed.
  if (!user) return;
  userInfo->Fill(user);
  coins->SetCurrency(user->GetUserCurrency(data::CurrencyType::Coins));
  tokens->SetCurrency(user->GetUserCurrency(data::CurrencyType::Tokens));
}

// Passes the click on to the hidden button of the shown account's network. An empty network
// matches neither test, so nothing happens.
Task<> InvoluntaryLogoutFiller::LoginButtonClicked() {
  if (!user) co_return;
  if (network_ == data::KorvexAccountTypes::Facebook) co_await facebookLogin->OnClick();
  if (network_ == data::KorvexAccountTypes::Apple) co_await appleLogin->OnClick();
}

void LoginPopupFiller::Fill() {
  tokensLabel->SetText(Text::Literal(ui::CoreMotraFormatter::FormatNumber(LinkTokens())));
}

void LoginPopupFiller::Login() {
  // The latest date falls in the year 9999, past the limit of 2999 in CheckDays, so the invitation
  // stops for good.
  LoginSocialAuthority::SetLastSeen(DateTime::MaxValue());
  ServiceLocator::Navigator()->BackFrom("LoginSocialPopup").Forget();
}

// The popup is gone before the sign-in starts, so that its toast is not refused.
Task<> LoginPopupFiller::LoginWith(Handle<SocialLoginButton> button) {
  // Written before the first wait, so the popup stays away even if the sign-in later fails or is
  // given up.
  LoginSocialAuthority::SetLastSeen(DateTime::MaxValue());
  const auto navigator = ServiceLocator::Navigator();
  if (navigator->IsNavigating()) co_await navigator->WaitUntilUnlocked();
  co_await navigator->BackFrom("LoginSocialPopup");
  // The button is tested only after the waits, because the popup that holds it has been closed by
  // then.
  if (button) co_await button->OnClick();
}

}  // namespace tresk::accounts
