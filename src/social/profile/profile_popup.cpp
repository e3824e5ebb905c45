/*
 * Gathers what is known of one player, shows it as a card and carries out what the signed-in
 * player does about them. OpenProfilePopup wraps the player in arguments, the context provider
 * turns these into a record with trophies and cups, and ProfilePopupFiller::Fill spreads that
 * context over the widgets. Fill also keeps the context in currentContext, from which the button
 * handlers take their player, so they do nothing before a fill has succeeded. Friend, request and
 * block states come from the friends manager's cached lists when the card is filled, and after a
 * successful action the handler switches the buttons itself.
 */
#include "social/profile/profile_popup.h"

#include "cloud/i_user_manager.h"
#include "cloud/users/user_data_manager.h"
#include "data/config/records/locked_feature_config.h"
#include "data/config/tresk_config.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigation_args.h"
#include "navigation/navigator.h"
#include "navigation/suppliers.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/services/localization.h"
#include "social/friends/friends_manager.h"
#include "social/friends/friends_service.h"
#include "social/moderation/ban_hammer_controller.h"
#include "social/moderation/report_popup.h"
#include "social/profile/championship_vanity.h"
#include "social/trophies/trophy_views.h"
#include "store/currency/currency_panel.h"
#include "ui/badge/user_info_panel.h"
#include "ui/format/formatter.h"
#include "ui/kit/kit.h"

namespace tresk::social {
namespace {

constexpr char kGameTablePanel[] = "GameTablePanel";

void Show(const Handle<Button>& button, bool shown) {
  if (button) button->GetNode().SetActive(shown);
}

// Gives null both for arguments of another type and for arguments that carry no player, so callers
// need a single test.
Ref<data::TreskUser> UserOf(const Ref<navigation::IPanelContextProviderArgs>& args) {
  const auto user = args.As<ProfilePopupArgs>();
  return user ? user->Data : nullptr;
}

/// The club that the record of whoever opens the card names; empty where it names none, as at a
/// table's seat.
const std::string& ClubOf(const data::TreskUser& user) { return user.Team().id; }

}  // namespace

void OpenProfilePopup(Ref<data::TreskUser> user) {
  ServiceLocator::Navigator()->OpenWith(kProfilePopup, MakeRef<ProfilePopupArgs>(std::move(user)));
}

navigation::ContextPromise ProfilePopupContextProvider::Fetch(const Args& args) {
  return navigation::detail::Untyped(DoGetContext(args.As<ProfilePopupArgs>()));
}

// Two openings for the same player share a context, unless one names another club.
bool ProfilePopupContextProvider::AreEqual(const Args& a, const Args& b) const {
  // Openings without a player never match, not even each other. For one player, an opening from a
  // table with no club and one from club "c7" differ, so the second does not reuse the first one's
  // context.
  const auto first = UserOf(a), second = UserOf(b);
  return first && second && first->UserId == second->UserId && ClubOf(*first) == ClubOf(*second);
}

Promise<Ref<ProfilePopupContext>> ProfilePopupContextProvider::DoGetContext(
    Ref<ProfilePopupArgs> args) {
  LogDebug("DoGetContext with args {0}", args ? std::string("a player") : std::string("none"));
  const auto context = MakeRef<ProfilePopupContext>();
  if (!args || !args->Data) {
    LogError("UserProfile context with null user!");
    // An empty context is returned instead of a failure; ProfilePopupFiller::Fill stops when it
    // finds no user in it.
    co_return context;
  }
  const auto users = ServiceLocator::UserDataManager();
  context->user = co_await users->GetUser(args->Data);
  // A record kept from before the player joined a club, or from a search's short answer, would
  // tell a member of the club that opened the card that they are in none.
  const std::string& club = ClubOf(*args->Data);
  // Reloads only on a contradiction: opened with club "c7" while the fetched record names none or
  // another, the record is asked for again by id. An opening that names no club proves nothing,
  // and the signed-in player and bots are left out.
  if (!club.empty() && ClubOf(*context->user) != club && !users->IsMe(args->Data) &&
      !cloud::UserDataManager::IsBot(args->Data)) {
    context->user = co_await users->Reload(args->Data->UserId);
  }
  // Comes after the possible reload, so that trophies and cups are asked for with the record the
  // card will show.
  context->trophies = co_await users->GetTrophies(context->user);
  context->cups = co_await users->GetCups(context->user);
  co_return context;
}

void ProfilePopupFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto profile = context.As<ProfilePopupContext>();
  if (!profile || !profile->user) return;
  // Set before the buttons are shown, because their handlers read the player from here and not
  // from the widgets.
  currentContext = profile;
  const auto& user = *profile->user;
  const auto users = ServiceLocator::UserDataManager();
  if (userInfoPanel) userInfoPanel->Fill(profile->user);
  Show(teamContainer, user.HasTeam());
  Show(notInTeamContainer, !user.HasTeam());
  if (user.HasTeam()) {
    if (teamNameField) teamNameField->SetText(ToUpper(user.Team().name));
    if (emblemFiller) emblemFiller(user.Team());
    const auto lock = data::RemoteConfig()->SyncLockedFeatureConfig("teams");
    const auto me = ServiceLocator::UserManager()->CurrentUser();
    // Only a lock that exists and applies to the signed-in player, not to the one on the card,
    // keeps the button from opening the club. With no lock record or no current user it is
    // connected.
    if (teamButton && !(lock && me && lock->IsLocked(*me))) {
      teamButton->onClick.Subscribe(this, &ProfilePopupFiller::OpenTeam);
    }
    if (const auto vanity = navigation::Supplied<IChampionshipVanity>(); vanity && vanityPlace) {
      vanity->Fill(vanityPlace, 0, user.Team().ChampionshipVanityExpirationDate());
    }
  }
  if (coinsPanel) coinsPanel->SetCurrency(user.GetUserCurrency(data::CurrencyType::Coins));
  if (levelText) levelText->SetText(ToText(user.Level()));
  if (badgesText) badgesText->SetText(user.HasBadges() ? ToText(user.Badges()) : "0");
  if (divisionAWonText) divisionAWonText->SetText(ToText(user.DivisionAWon()));

  const auto& monthly = user.Statistics().Monthly;
  const int wins = monthly.WinMutliTotal(), games = monthly.MultiGamePlayed();
  // A month without games gives 0 and avoids a division by zero. With 7 wins in 20 games the rate
  // is 0.35, shown as 35%.
  const float rate = games < 1 ? 0 : static_cast<float>(wins) / static_cast<float>(games);
  LogDebug("{0} / {1} = {2}", wins, games, rate);
  if (firstStat) firstStat->SetText(Format("{0:0}%", rate * 100));
  if (secondStat) secondStat->SetText(ui::Formatter::ToPrettyString(games));

  Show(buttonsContainer, !users->IsMe(profile->user));
  // The club cannot be opened from a card shown over a running game, whatever the lock above
  // decided.
  if (teamButton)
    teamButton->SetInteractable(!ServiceLocator::Navigator()->IsOpen(kGameTablePanel));
  EnableButtons(*profile);
  // A list that was not fetched leaves its row untouched, while a fetched but empty one clears it.
  if (profile->trophies) FillTrophies(*profile->trophies);
  if (profile->cups) FillCups(*profile->cups);
}

void ProfilePopupFiller::OnExit() {
  // Undoes the subscription made in Fill, so that the next fill starts with the button
  // unconnected.
  if (teamButton) teamButton->onClick.Unsubscribe(this);
}

// Settles two independent questions, friendship and blocking, so a blocked player may also show as
// a friend or as asked. Friendship is tested before pending requests and wins if a player is in
// both lists.
void ProfilePopupFiller::EnableButtons(const ProfilePopupContext& context) {
  const auto& user = context.user;
  if (ServiceLocator::UserDataManager()->IsMe(user)) return;
  const auto friends = ServiceLocator::FriendsManager();
  if (friends->CachedFriends().Find(user->UserId)) {
    // For a friend through a social network this hides the remove button without offering to add
    // them again.
    ShowRemove(!context.isFriendFromSocial);
  } else if (friends->CachedFriendRequests().Contains(user->UserId)) {
    ShowAdded();
  } else {
    ShowAdd();
  }
  if (friends->CachedBlockedUsers().Contains(user->UserId)) {
    ShowUnblock();
  } else {
    ShowBlock();
  }
  const bool report = ShouldActivateReport(context);
  // The button is touched only when its own state differs from the wanted one.
  if (reportButton && reportButton->GetNode().ActiveSelf() != report) Show(reportButton, report);
}

// Only at the table, where the other player was met.
bool ProfilePopupFiller::ShouldActivateReport(const ProfilePopupContext& context) const {
  // Looks at the navigator's last panel, whereas the club button in Fill asks whether the table is
  // open.
  return !ServiceLocator::UserDataManager()->IsMe(context.user) &&
         ServiceLocator::Navigator()->LastPanel == kGameTablePanel;
}

// This and the next two methods set all three widgets together, so at most one is visible
// whichever state came before; ShowRemove(false) leaves none.
void ProfilePopupFiller::ShowAdd() {
  Show(addButton, true);
  Show(removeButton, false);
  Show(requestSentContainer, false);
}

void ProfilePopupFiller::ShowAdded() {
  Show(addButton, false);
  Show(removeButton, false);
  Show(requestSentContainer, true);
}

void ProfilePopupFiller::ShowRemove(bool show) {
  Show(addButton, false);
  Show(removeButton, show);
  Show(requestSentContainer, false);
}

// Block and unblock are set as a pair, so exactly one of the two is on offer.
void ProfilePopupFiller::ShowBlock() {
  Show(blockButton, true);
  Show(unblockButton, false);
}

void ProfilePopupFiller::ShowUnblock() {
  Show(blockButton, false);
  Show(unblockButton, true);
}

void ProfilePopupFiller::FillTrophies(const List<data::TrophyData>& trophies) {
  if (!trophiesContainer) return;
  // The old cells go first, or filling the card again would add the new trophies to those of the
  // last player shown.
  trophiesContainer.DestroyChildren();
  for (const auto& trophy : trophies) {
    const Node cell = Instantiate(trophyTemplate, trophiesContainer, "Trophy");
    if (const auto element = cell.Get<TrophyScrollElement>()) element->Fill(trophy);
  }
}

void ProfilePopupFiller::FillCups(const List<CupData>& cups) {
  Show(noCupsContainer, cups.IsEmpty());
  if (!cupsContainer) return;
  cupsContainer.DestroyChildren();
  for (const auto& cup : cups) {
    const Node cell = Instantiate(cupTemplate, cupsContainer, "Cup");
    if (const auto element = cell.Get<CupScrollElement>()) element->Fill(cup);
  }
}

void ProfilePopupFiller::OpenTeam() {
  if (!currentContext || !currentContext->user->HasTeam()) return;
  navigation::NavigationArgs args;
  // Asks for the club's context to be fetched anew rather than taken from an earlier opening.
  args.forceUpdateContext = true;
  ServiceLocator::Navigator()->OpenWith(
      "TeamInfoPanel",
      MakeRef<navigation::StringPanelContextProviderArgs>(currentContext->user->Team().id), args);
}

void ProfilePopupFiller::AddFriend() {
  // A click handler cannot wait, so the request runs on by itself and reports its outcome by
  // toast. The same holds for the other actions below.
  if (currentContext && currentContext->user) SendFriendRequest(currentContext->user).Forget();
}

// The reference is taken by value and lives in the coroutine, so the player's record outlasts a
// change of currentContext during the wait.
Promise<> ProfilePopupFiller::SendFriendRequest(Ref<data::TreskUser> user) {
  // Held as a local variable, so the cover lasts across the wait and is released at the end of the
  // coroutine, on whichever branch it leaves.
  const auto cover = LoadingCover::On(addButton ? addButton->GetNode() : Node());
  // Settled makes a failure a value to test, which lets the two limits have messages of their own.
  // Only success changes the buttons, so after an error the player can try again.
  const auto sent = co_await Settled(ServiceLocator::FriendsManager()->SendFriendRequest(user));
  if (sent) {
    kit::ShowToast("FriendRequestSent", "RICHIESTA DI AMICIZIA INVIATA");
    ShowAdded();
  } else if (sent.Error().Is<TooManyInvitesException>()) {
    kit::ShowToast("TooManyInvitesException", "ERRORE: TROPPE RICHIESTE DI AMICIZIA INVIATE");
  } else if (sent.Error().Is<TooManyFriendsException>()) {
    kit::ShowToast("TooManyFriendsException", "ERRORE: LIMITE NUMERO AMICI RAGGIUNTO");
  } else {
    kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE...");
    LogError("[Profile] The friend request failed: {0}", sent.Error().Message());
  }
}

void ProfilePopupFiller::RemoveFriend() {
  if (currentContext && currentContext->user) Remove(currentContext->user).Forget();
}

// A failed removal leaves the buttons as they were, and says so.
Promise<> ProfilePopupFiller::Remove(Ref<data::TreskUser> user) {
  const auto cover = LoadingCover::On(removeButton ? removeButton->GetNode() : Node());
  const auto removed = co_await Settled(ServiceLocator::FriendsManager()->RemoveFriend(user));
  if (!removed) {
    kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE...");
    co_return;
  }
  kit::ShowToast("FriendRemoved", "AMICO RIMOSSO");
  ShowAdd();
}

void ProfilePopupFiller::BlockUser() {
  if (currentContext && currentContext->user) Block(currentContext->user->UserId).Forget();
}

// Takes the id by value, since a reference into the context's record could dangle once the
// coroutine is suspended.
Promise<> ProfilePopupFiller::Block(std::string userId) {
  const auto cover = LoadingCover::On(blockButton ? blockButton->GetNode() : Node());
  co_await ServiceLocator::FriendsManager()->BlockUser(userId);
  kit::ShowToast("UserBlocked", "UTENTE BLOCCATO");
  // The buttons are switched before the popup is left, so the card is already in its new state if
  // it is seen again.
  ShowUnblock();
  ServiceLocator::Navigator()->BackFrom(kProfilePopup);
}

void ProfilePopupFiller::UnblockUser() {
  if (currentContext && currentContext->user) Unblock(currentContext->user->UserId).Forget();
}

Promise<> ProfilePopupFiller::Unblock(std::string userId) {
  const auto cover = LoadingCover::On(unblockButton ? unblockButton->GetNode() : Node());
  co_await ServiceLocator::FriendsManager()->UnblockUser(userId);
  kit::ShowToast("UserUnblocked", "UTENTE SBLOCCATO");
  ShowBlock();
  ServiceLocator::Navigator()->BackFrom(kProfilePopup);
}

void ProfilePopupFiller::ReportUser() {
  if (!currentContext || !currentContext->user) return;
  const auto bans = ServiceLocator::BanHammerController();
  // The limit is checked at the click, before the report popup opens; a player who has used up the
  // day's reports gets the toast below.
  if (bans && bans->CanReport()) {
    ServiceLocator::Navigator()->Open(
        kReportPopup, MakeRef<BanHammerReportPanelContext>(
                          currentContext->user->UserId,
                          data::TreskUser::FormatUserName(currentContext->user->DisplayName())));
    return;
  }
  const int limit = bans ? bans->Config()->maxReportsPerDayPerUser : 0;
  // The other toasts pass a key and a default text. This one needs the number put in first, so the
  // finished text goes in as a literal: a limit of 5 ends the default text in "(5)".
  kit::ShowToast(kit::Literal(Format(
      Culture::Current(),
      Localization::TextOr("BanHammer_ReportPopup_ToastMaxReached",
                           "Hai raggiunto il numero massimo di segnalazioni giornaliere ({0})"),
      limit)));
}

}  // namespace tresk::social
