#include <gmock/gmock.h>

#include "analytics/install.h"
#include "data/tables/tables_service.h"
#include "match/join/join_operation_context.h"
#include "match/join/join_room_controller.h"
#include "match/match_flow.h"
#include "multiplayer/compat/fakes.h"
#include "multiplayer/compat/korvex_multiplayer.h"
#include "multiplayer/compat/korvex_multiplayer_async.h"
#include "multiplayer/install.h"
#include "multiplayer/invites/invite_listener.h"
#include "navigation/install.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/services/localization.h"
#include "store/install.h"
#include "support/game/signed_in_test.h"
#include "ui/install.h"
#include "ui/kit/kit.h"
#include "ui/toast/toast.h"

namespace tresk::multiplayer {
namespace {

constexpr char kHelpDesk[] = "HelpDesk";
constexpr char kSettings[] = "Settings";

void InstallSurroundings(AppBuilder& app) {
  app.AddBindings([](Container& container) {
    container.BindLazy<app::IAppLifecycleManager>(
        [](Container&) { return MakeRef<FakeAppLifecycleManager>(); });
  });
  navigation::AddScreen(app, navigation::kHomePanel,
                        [](Node panel) { kit::PanelFrame(panel, {.bar = false}); });
  navigation::AddScreen(app, kHelpDesk, [](Node panel) { kit::PanelFrame(panel, {.bar = false}); },
                        {.groups = {"no_invites"}});
  navigation::AddScreen(app, kSettings, [](Node panel) { kit::PanelFrame(panel, {.bar = false}); });
  navigation::AddScreen(app, match::kGameTablePanel,
                        [](Node panel) { kit::PanelFrame(panel, {.bar = false}); });
}

/// Bruno, on a bare socket, invites the game's player to a table.
class InviteArrivals : public SignedInTest {
 protected:
  void Start() {
    StartSignedIn({navigation::Install, ui::Install, analytics::Install, match::InstallMatchFlow,
                   store::Install, InstallSurroundings, Install});
    bruno = SignIn("bruno-device");
  }
  void Open(const std::string& panel) {
    ServiceLocator::Navigator()->Open(panel);
    StepSeconds(1);
  }
  /// A table search of the player's own at Table_1, on its way: the join operation.
  auto SearchATableOfHerOwn() {
    const auto joins = ServiceLocator::JoinRoomController();
    const auto table = Services::Get<data::ITreskKorvexTablesService>()->GetFromId(0, "Table_1");
    joins->Join(match::JoinArgsFor(table)).Forget();
    StepSeconds(0.5);
    return joins->CurrentJoinOperation();
  }
  void BrunoInvites(const std::string& tableId = "Table_1",
                    const std::string& inviteType = "Outgoing") {
    SendInvite(tableId, inviteType);
    StepSeconds(1);
  }
  void SendInvite(const std::string& tableId = "Table_1",
                  const std::string& inviteType = "Outgoing") {
    const auto party = Await(bruno->socket->CreatePartyAsync(true, 2));
    const Json request = Json::Object(
        {{"partyId", party.Id},
         {"challengeSize", 2},
         {"playerData", Json::Array({Json::Object({{"userId", Me()->UserId}, {"index", 1}})})},
         {"matchCode", "Table_" + tableId},
         {"customData",
          Json::Object(
              {{"tableId", tableId}, {"inviteType", inviteType}, {"joinPlayerPosition", 1}})}});
    Await(bruno->socket->RpcAsync("Multiplayer_CreateChallenge", request.ToString()));
    brunoParty = party.Id;
  }
  /// Not waited for: it reaches the server with whatever the game sends in the same frame.
  void BrunoWithdraws() {
    const Json request = Json::Object({{"partyId", brunoParty}, {"challengerId", bruno->Id()}});
    bruno->socket->RpcAsync("Multiplayer_WithdrawChallenge", request.ToString()).Forget();
  }
  void Tap(const std::string& button) {
    Scenes::World().FindDescendant(button).Get<Button>()->onClick.Raise();
  }
  List<std::string> Toasts() const {
    return Scenes::World().GetAllInChildren<ui::Toast>().Select(
        [](const Handle<ui::Toast>& toast) { return toast->textComp->PlainText(); });
  }
  bool PopupShows() const { return ServiceLocator::Navigator()->IsOpen(kInvitePopup); }
  /// The state of the challenge as the server last told Bruno.
  std::string BrunoHeard() const {
    const auto updates = bruno->Notified(251);
    return updates.IsEmpty() ? "nothing" : updates.Last()["challengeStatus"].AsString();
  }

  Ref<TestUser> bruno;
  std::string brunoParty;
};
TRESK_OVER_BOTH_TRANSPORTS(InviteArrivals);

TEST_P(InviteArrivals, AnInviteWaitsForHomeAndIsDeclinedFromItsPopup) {
  Start();
  BrunoInvites();
  EXPECT_FALSE(PopupShows());
  Open(navigation::kHomePanel);
  ASSERT_TRUE(PopupShows());
  Scenes::World().FindDescendant("Decline").Get<Button>()->onClick.Raise();
  StepSeconds(1);
  EXPECT_FALSE(PopupShows());
  EXPECT_EQ(BrunoHeard(), "Refused");
}

// The navigator refuses a Back while the popup still comes in; the popup must go all the same, and
// a Decline on one whose invite has gone must close it too.
TEST_P(InviteArrivals, ADeclineTappedAsThePopupComesInClosesIt) {
  Start();
  Open(navigation::kHomePanel);
  SendInvite();
  const auto navigator = ServiceLocator::Navigator();
  ASSERT_TRUE(StepUntil(
      [&] { return navigator->IsNavigating() && navigator->CurrentPanel == kInvitePopup; }));
  Tap("Decline");
  Tap("Decline");
  StepSeconds(1);
  EXPECT_FALSE(PopupShows());
  EXPECT_EQ(navigator->CurrentPanel, navigation::kHomePanel);
  EXPECT_EQ(BrunoHeard(), "Refused");
}

// The navigator refuses a popup while a screen is on its way in, so the invite waits for it.
TEST_P(InviteArrivals, AnInviteThatArrivesWhileAScreenOpensShowsOnceItHas) {
  Start();
  Open(navigation::kHomePanel);
  ServiceLocator::Navigator()->Open(kSettings).Forget();
  BrunoInvites();
  EXPECT_TRUE(PopupShows());
}

TEST_P(InviteArrivals, AnUnansweredPopupGoesWhenItsTimeIsOver) {
  Start();
  Open(navigation::kHomePanel);
  BrunoInvites();
  ASSERT_TRUE(PopupShows());
  StepSeconds(18);
  EXPECT_TRUE(PopupShows());
  StepSeconds(3);
  EXPECT_FALSE(PopupShows());
}

TEST_P(InviteArrivals, ScreensWithoutInvitesAndTablesThePlayerMayNotSitAtRefuse) {
  Start();
  Open(navigation::kHomePanel);
  Open(kHelpDesk);
  BrunoInvites();
  EXPECT_FALSE(PopupShows());
  EXPECT_EQ(BrunoHeard(), "Refused");

  Open(navigation::kHomePanel);
  Me()->IsCurrenciesUser = true;
  bruno->notifications.Clear();
  BrunoInvites("Table_0");
  EXPECT_FALSE(PopupShows());
  EXPECT_EQ(BrunoHeard(), "Refused");
}

TEST_P(InviteArrivals, AClubChallengeIsAcceptedAtOnceEvenWhereInvitesAreNot) {
  Start();
  Open(navigation::kHomePanel);
  Open(kHelpDesk);
  BrunoInvites("Table_1", "ClubChallenge");
  EXPECT_FALSE(PopupShows());
  // Everybody has answered, so the server starts the challenge for its challenger to make the
  // match.
  EXPECT_EQ(bruno->Notified(252).Count(), 1);
  EXPECT_TRUE(ServiceLocator::JoinRoomController()->CurrentJoinOperation());
}

// A club challenge that comes while a search of the player's own is on its way cannot be joined
// then: the search goes on, and the refusal is a warning, not an error.
TEST_P(InviteArrivals, AClubChallengeDuringAnotherJoinIsABusyRefusalAndTheJoinGoesOn) {
  Start();
  Open(navigation::kHomePanel);
  const auto joins = ServiceLocator::JoinRoomController();
  const auto search = SearchATableOfHerOwn();
  ASSERT_TRUE(search);
  BrunoInvites("Table_1", "ClubChallenge");
  EXPECT_EQ(joins->CurrentJoinOperation(), search);
  EXPECT_THAT(Logged(LogSeverity::Warning),
              testing::Contains(testing::HasSubstr("JoinRoomOperation is already in progress")));
}

// An invite that ends before the game has answered it, its popup still waiting for home, leaves a
// table search of the player's own alone: that search's ticket was never the invite's.
TEST_P(InviteArrivals, AnInviteThatEndsUnansweredLeavesASearchOfThePlayersOwnAlone) {
  Start();
  const auto joins = ServiceLocator::JoinRoomController();
  const auto search = SearchATableOfHerOwn();
  ASSERT_TRUE(search);
  BrunoInvites();
  EXPECT_FALSE(PopupShows());
  BrunoWithdraws();
  StepSeconds(1);
  EXPECT_EQ(joins->CurrentJoinOperation(), search);
}

// Nor can one that comes during a match: it is refused before it joins the challenge's match,
// where it would only hold a seat, and the refusal is a warning.
TEST_P(InviteArrivals, AClubChallengeDuringAMatchIsARefusalThatJoinsNothing) {
  Start();
  Open(navigation::kHomePanel);
  Open(match::kGameTablePanel);
  BrunoInvites("Table_1", "ClubChallenge");
  EXPECT_FALSE(ServiceLocator::JoinRoomController()->CurrentJoinOperation());
  StepSeconds(5);
  EXPECT_TRUE(ServiceLocator::Navigator()->IsOpen(match::kGameTablePanel));
  EXPECT_THAT(Logged(LogSeverity::Warning),
              testing::Contains(testing::HasSubstr("Match already in progress")));
}

// The service hands a challenge's end as new data, which the popup must hear as its own.
TEST_P(InviteArrivals, AnInviteThatEndsWhileItsPopupShowsIsToldOnceAndGoes) {
  Start();
  Open(navigation::kHomePanel);
  BrunoInvites();
  ASSERT_TRUE(PopupShows());
  BrunoWithdraws();
  StepSeconds(1);
  EXPECT_FALSE(PopupShows());
  EXPECT_EQ(Toasts(), List{Localization::Text("InviteCancelled")});
}

// The player accepts an invite as its sender withdraws it: the accept fails, and that is the
// ordinary end of an invite, told once as it ended, and logged by the multiplayer service alone.
TEST_P(InviteArrivals, AnInviteAcceptedJustAsItEndsIsToldAsGoneAndLoggedOnce) {
  struct Case {
    const char* when;
    /// Whether the tap waits until the game has dropped the invite, before it has heard why.
    bool afterTheDrop;
    List<std::string> errors;
  };
  const Case cases[] = {
      // The wait for the match ends with the challenge: its own heading, then the accept's.
      {"in the same frame",
       false,
       {"Exception while waiting for challenge matchmaking", "TaskCancelledError",
        "[MULTIPLAYER] Unknown exception", "CancelledError: Matchmaker failed"}},
      {"once dropped", true, {"[MULTIPLAYER] Unknown exception", "No challenge in progress"}},
  };
  Start();
  Open(navigation::kHomePanel);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    BrunoInvites();
    ASSERT_TRUE(PopupShows());
    BrunoWithdraws();
    if (c.afterTheDrop) {
      const auto layer = AsyncOf(Scenes::Persistent()->GetContainer().Resolve<IMultiplayer>())
                             .Cast<KorvexMultiplayerAsync>();
      ASSERT_TRUE(StepUntil([&] { return !layer->CurrentChallenge(); }));
      ASSERT_TRUE(PopupShows());
    }
    Tap("Accept");
    StepSeconds(4);
    EXPECT_FALSE(PopupShows());
    EXPECT_FALSE(ServiceLocator::Navigator()->IsOpen(match::kJoinRoomSpinner));
    EXPECT_FALSE(ServiceLocator::Navigator()->IsOpen(match::kGameTablePanel));
    EXPECT_EQ(Toasts(), List{Localization::Text("InviteCancelled")});
    for (const std::string& error : c.errors) EXPECT_TRUE(TakeError(error));
  }
}

}  // namespace
}  // namespace tresk::multiplayer
