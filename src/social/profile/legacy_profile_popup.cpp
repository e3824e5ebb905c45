/*
 * Runs the older card of a player, from loading the user to the friend, block and report buttons.
 * ProfilePopup passes its navigation parameters to ProfilePopupController, whose SetUp routine
 * starts Retrieve, waits until OtherUser is set and then lets FillUI write the card. The buttons
 * act on OtherUser through the friends manager and afterwards either switch the buttons in place
 * or leave the popup. currentParams and OtherUser are the state these steps share, and OnDisable
 * clears both, so nothing of one player is left for the next.
 */
#include "social/profile/legacy_profile_popup.h"

#include "cloud/i_user_manager.h"
#include "cloud/users/user_data_manager.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/base/encoding.h"
#include "platform/base/log.h"
#include "platform/base/static.h"
#include "platform/base/text.h"
#include "platform/engine/services/settings.h"
#include "platform/sdk/device_services.h"
#include "social/achievements/achievements.h"
#include "social/friends/friends_manager.h"
#include "social/profile/profile_slots.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"

namespace tresk::social {
namespace {

constexpr double kFakeRequestSeconds = 0.5;

/// Form encoding, with its spaces as "%20".
std::string Escape(std::string_view text) { return Replace(UrlEscape(text), "+", "%20"); }

}  // namespace

Promise<> ProfilePopup::OnEnter() {
  // The cast gives null both for absent parameters and for parameters of another type, and either
  // one ends in the error.
  const auto other = navigationParameters.As<navigation::NavigationOtherUser>();
  if (!other) throw ArgumentError("navigation parameters");
  if (popupController) popupController->SetUser(other);
  co_await AnimatedNavPanel::OnEnter();
}

void ProfilePopupController::SetUser(Ref<navigation::NavigationOtherUser> nav) {
  LogDebug("Setting user to {0}", nav && nav->user ? nav->user->UserId : std::string());
  // The move empties nav, so the log line above has to read the user first.
  currentParams = std::move(nav);
  // On an inactive card the parameters are just stored, and OnEnable starts the routine later. On
  // an active card OnEnable has already run, so the routine is started from here.
  if (GetNode().ActiveInHierarchy()) StartRoutine(SetUp());
}

void ProfilePopupController::OnEnable() {
  // The figures of the previous player are wiped before loading begins, so they are not seen under
  // the spinner.
  if (infoPanel) infoPanel->ClearUI();
  if (completedAchievements) completedAchievements->SetText("");
  if (firstStat) firstStat->Fill(0, 0, "{0}");
  if (secondStat) secondStat->Fill(0, 0, "{0}");
  Show(addedFriendContainer, false);
  StartRoutine(SetUp());
}

void ProfilePopupController::OnDisable() {
  currentParams = nullptr;
  // SetUp waits for as long as OtherUser is null. A user left over from the last opening would end
  // that wait at once and fill the card with the wrong player.
  OtherUser = nullptr;
}

Routine ProfilePopupController::SetUp() {
  // Two cases meet here. Without parameters the card was enabled before SetUser was called, and
  // the routine ends quietly, since SetUser will start it again. With parameters but no user, or
  // an empty id, there is nothing to show, so the player gets a toast and the popup closes.
  if (!currentParams || !currentParams->user || currentParams->user->UserId.empty()) {
    if (!currentParams) co_return;
    LogError("NAVIGATE BACK cause userId is null");
    kit::ShowToast("NoUserInfoAvailable", "INFO UTENTE NON DISPONIBILI");
    ServiceLocator::Navigator()->BackFrom(kOlderProfilePopup);
    co_return;
  }
  Show(spinner, true);
  // Retrieve delivers through OtherUser rather than a return value, and the loop below looks for
  // it once a frame.
  Retrieve(currentParams->user->UserId).Forget();
  while (!OtherUser) co_await NextFrame();
  FillUI(*OtherUser);
  Show(spinner, false);
}

// The id is taken by value because a coroutine keeps its parameters in its own frame: the copy
// stays valid even if currentParams is cleared while the request runs.
Promise<> ProfilePopupController::Retrieve(std::string userId) {
  co_await NextFrame();
  LogInfo("[P] UserId {0}", userId);
  const auto users = ServiceLocator::UserDataManager();
  // The player's own data is already held by the user manager, so no request by id is made for it.
  if (users->IsMe(userId)) {
    OtherUser = ServiceLocator::UserManager()->CurrentUser();
  } else {
    OtherUser = co_await users->GetUser(userId);
  }
}

void ProfilePopupController::FillUI(const data::TreskUser& user) {
  // An id such as "server-42" marks a bot. It changes two things on the card: the badge ignores
  // the golden name, and the club stays hidden.
  const bool bot = user.UserId.starts_with("server-");
  if (infoPanel) {
    // The badge gets a new user made from just the base part of this one, not the retrieved object
    // itself.
    const auto copy = MakeRef<data::TreskUser>(static_cast<const data::BaseTreskUser&>(user));
    infoPanel->Fill(copy, {.ignoreGoldenName = bot});
  }
  const auto achievements = AchievementData::GetUserAchievements(user);
  if (completedAchievements) {
    // Unlocked achievements over their total, for example "3/20".
    completedAchievements->SetText(
        Format("{0}/{1}", achievements.Count([](const auto& a) { return a.Unlocked(); }),
               achievements.Count()));
  }
  const auto& total = user.Statistics().Total;
  LogDebug("WonMatches {0}/{1} ", total.GameWon(), total.GamePlayed());
  if (firstStat) firstStat->Fill(total.GameWon(), total.GamePlayed(), "{0}");
  LogDebug("WonHands {0}/{1} ", total.HandsWon(), total.HandsPlayed());
  if (secondStat) secondStat->Fill(total.HandsWon(), total.HandsPlayed(), "{0}");
  if (coins) coins->SetCurrency(user.GetUserCurrency(data::CurrencyType::Coins));
  if (tokens) tokens->SetCurrency(user.GetUserCurrency(data::CurrencyType::Tokens));
  // Both button groups are hidden first, and the branches below show the one that fits. The card
  // may be filled again for another player, so neither may rely on its earlier state.
  Show(OtherUserButtonsContainer, false);
  Show(LoginButtonsContainer, false);
  const auto users = ServiceLocator::UserDataManager();
  if (users->IsMe(user.UserId)) {
    // On the player's own card the login area appears just while neither social id is set; one
    // linked account is enough to hide it. The return below leaves out the friend and block
    // buttons, whose group stays hidden.
    Show(LoginButtonsContainer, user.social.FB.empty() && user.social.AP.empty());
    Show(tokensContainer, true);
    Show(teamArea, false);
    return;
  }
  Show(OtherUserButtonsContainer, true);
  Show(tokensContainer, false);
  const auto friends = ServiceLocator::FriendsManager();
  // Friends, requests and blocks come from the manager's caches, so filling the card sends no
  // request for them.
  const bool isFriend = friends->CachedFriends().Find(user.UserId) != nullptr;
  const bool requested = friends->CachedFriendRequests().Contains(user.UserId);
  // A stranger gets the add button, a friend the remove button, and a player with a pending
  // request the "sent" label in place of the add button.
  Show(addButton, !isFriend && !requested);
  Show(removeButton, isFriend);
  Show(addedFriendContainer, requested);
  const bool blocked = friends->CachedBlockedUsers().Contains(user.UserId);
  Show(blockButton, !blocked);
  Show(unblockButton, blocked);
  const bool club = user.HasTeam() && !bot;
  if (club) LogDebug("User is {0} team is {1}", user.UserId, user.Team().name);
  Show(teamArea, club);
  if (club && teamNameField) teamNameField->SetText(user.Team().name);
}

void ProfilePopupController::ShowAdded() {
  // Switches the buttons by hand to what FillUI shows for a pending request, without reading the
  // caches again.
  Show(addButton, false);
  Show(removeButton, false);
  Show(addedFriendContainer, true);
  LogDebug("Invoking event OnUserInfoUpdated");
}

void ProfilePopupController::AddFriend() {
  const std::string id = OtherUser ? OtherUser->UserId : std::string();
  Send(id).Forget();
}

// A bot gets no request: only its answer is shown, a moment later.
Promise<> ProfilePopupController::Send(std::string userId) {
  if (userId.empty() || userId.starts_with("server")) {
    co_await Delay(kFakeRequestSeconds);
    kit::ShowToast("FriendRequestSent", "RICHIESTA DI AMICIZIA INVIATA");
    ShowAdded();
    co_return;
  }
  // The cover is a local of the coroutine, so it lasts through the wait below and goes away on
  // every way out, the failed one included.
  const LoadingCover cover;
  const auto sent = co_await Settled(ServiceLocator::FriendsManager()->SendFriendRequest(userId));
  // After a failure the add button is still there, so the player can try again.
  if (!sent) {
    LogError("[ProfilePopup] The friend request failed: {0}", sent.Error().Message());
    co_return;
  }
  kit::ShowToast("FriendRequestSent", "RICHIESTA DI AMICIZIA INVIATA");
  ShowAdded();
}

void ProfilePopupController::Remove() {
  if (OtherUser) RemoveFriend(OtherUser->UserId).Forget();
}

Promise<> ProfilePopupController::RemoveFriend(std::string userId) {
  const LoadingCover cover;
  co_await ServiceLocator::FriendsManager()->RemoveFriend(userId);
  kit::ShowToast("FriendRemoved", "AMICO RIMOSSO");
  // These lines come after the wait, so the buttons change once the removal has gone through and
  // not before.
  Show(addButton, true);
  Show(removeButton, false);
}

void ProfilePopupController::Block() {
  if (OtherUser) BlockUser(OtherUser->UserId).Forget();
}

// The id is a copy for the same reason as in Retrieve: closing the popup can run OnDisable, which
// drops OtherUser.
Promise<> ProfilePopupController::BlockUser(std::string userId) {
  const LoadingCover cover;
  co_await ServiceLocator::FriendsManager()->BlockUser(userId);
  ServiceLocator::Navigator()->BackFrom(kOlderProfilePopup);
  kit::ShowToast("UserBlocked", "UTENTE BLOCCATO");
}

void ProfilePopupController::Unblock() {
  if (OtherUser) UnblockUser(OtherUser->UserId).Forget();
}

Promise<> ProfilePopupController::UnblockUser(std::string userId) {
  const LoadingCover cover;
  const auto unblocked = co_await Settled(ServiceLocator::FriendsManager()->UnblockUser(userId));
  // A failed unblock keeps the popup open with its buttons unchanged; a successful one closes it
  // before the toast shows.
  if (!unblocked) {
    LogError("[ProfilePopup] The unblock failed: {0}", unblocked.Error().Message());
    co_return;
  }
  ServiceLocator::Navigator()->BackFrom(kOlderProfilePopup);
  kit::ShowToast("UserUnblocked", "UTENTE SBLOCCATO");
}

void ProfilePopupController::Report() {
  if (!OtherUser) return;
  // The mail carries the id without its bot prefix in either spelling: "server-42" is reported as
  // "42".
  const std::string id = Replace(Replace(OtherUser->UserId, "server-", ""), "Server-", "");
  const std::string body =
      "Report utente id: " + id + " - nome: " + OtherUser->DisplayName() + "\nMotivazione:";
  // Subject and body are escaped because spaces, line breaks or an "&" in a display name would
  // break the link. Form encoding writes a space as "+", which mail links take literally, hence
  // "%20". A real plus is already "%2B" by then: "a b+c" becomes "a%20b%2Bc".
  sdk::Links().Open(Format("mailto:{0}?subject={1}&body={2}", Settings::Get("rating.supportEmail"),
                           Escape("Segnalazione Utente Tresk"), Escape(body)));
}

void BuildOlderProfilePopup(Node popup) {
  const auto card = kit::PopupCard(popup, {.title = "ProfilePopup_Title"});
  auto& panel = popup.Add<ProfilePopup>();
  panel.isPopup = true;
  // The controller sits on the card and the panel on the popup's own node, so the panel needs the
  // handle set below to pass the user on.
  auto& controller = card.node.Add<ProfilePopupController>();
  panel.popupController = controller;
  controller.infoPanel = ui::BuildBadge(card, "Badge", 100);
  controller.spinner = kit::Spinner(card, "Spinner", 60).node;
  controller.spinner.SetActive(false);
  const auto figures = kit::Row(card, "Figures", {.gap = 10, .even = true});
  // Makes one figure box and returns its component, whose value and bar have to be set before Fill
  // can show anything in them.
  const auto stat = [&](const char* name, const char* title) {
    const auto box = kit::Well(figures, name, {.gap = 2});
    auto& value = box.Add<ui::StatValueUI>();
    value.value = kit::Number(box, "Value");
    value.bar = kit::Layer(box, "Bar").node;
    kit::Caption(box, "Title", title, {.tone = kit::Tone::Muted, .oneLine = true});
    return Handle<ui::StatValueUI>(value);
  };
  controller.firstStat = stat("Matches", "Stats_Matches");
  controller.secondStat = stat("Hands", "Stats_Hands");
  const auto done = kit::Well(figures, "Achievements", {.gap = 2});
  controller.completedAchievements = kit::Number(done, "Value");
  kit::Caption(done, "Title", "Profile_TabAchievements",
               {.tone = kit::Tone::Muted, .oneLine = true});
  const auto money = kit::Row(card, "Money", {.gap = 16});
  const auto coin = kit::Amount(money, "Coins", "coin");
  auto& coinPanel = coin.node.Add<store::CurrencyPanel>();
  coinPanel.value = coin;
  controller.coins = coinPanel;
  const auto token = kit::Amount(money, "Tokens", "token");
  auto& tokenPanel = token.node.Add<store::CurrencyPanel>();
  tokenPanel.value = token;
  controller.tokens = tokenPanel;
  // The container is the node of the amount itself, so hiding it for other players hides the icon
  // together with the number.
  controller.tokensContainer = token.node;
  const auto club = kit::Row(card, "Club", {.gap = 8});
  kit::Glyph(club, "Icon", "shield");
  controller.teamNameField = kit::Body(club, "TeamName");
  controller.teamArea = club.node;
  const auto buttons = kit::Row(card, "Buttons", {.gap = 8, .even = true});
  controller.OtherUserButtonsContainer = buttons.node;
  using C = ProfilePopupController;
  // Returns the button's node rather than the button, since FillUI needs it just to show or hide
  // it.
  const auto button = [&](const char* name, const char* label, void (C::*action)()) {
    return kit::Button(buttons, name,
                       {.label = label, .small = true, .onClick = {controller, action}})
        .node;
  };
  controller.addButton = button("AddFriend", "ProfilePopup_AddFriend", &C::AddFriend);
  controller.removeButton = button("RemoveFriend", "ProfilePopup_RemoveFriend", &C::Remove);
  controller.blockButton = button("Block", "ProfilePopup_Block", &C::Block);
  controller.unblockButton = button("Unblock", "ProfilePopup_Unblock", &C::Unblock);
  controller.reportButton = button("Report", "ProfilePopup_Report", &C::Report);
  // The label shares the row with the buttons, so it takes the add button's place once a request
  // is sent.
  controller.addedFriendContainer = kit::Caption(buttons, "Sent", "ProfilePopup_RequestSent").node;
  controller.LoginButtonsContainer = kit::Column(card, "Login").node;
  // The login column is built empty and handed to a slot, so its content is not made here. FillUI
  // decides when the column shows.
  navigation::FillSlot<ProfilePart>(ProfileSlot::OlderPopupLogin, controller.LoginButtonsContainer,
                                    popup);
}

}  // namespace tresk::social
