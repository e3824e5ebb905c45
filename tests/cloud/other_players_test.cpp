/*
 * Tests how the game learns about other players: loading and caching their profiles, making up
 * profiles for bots, following who is online, and sorting a list by that. The fixture signs in the
 * local player and a second one on a test server, so a change made through one socket has to
 * travel to the other. Failures are injected into the network by name of the call. Errors these
 * leave in the log are taken out explicitly.
 */
#include <gmock/gmock.h>

#include "backend/socket/i_korvex_socket_v2.h"
#include "cloud/presence/online_status_manager.h"
#include "cloud/users/online_status_comparer.h"
#include "cloud/users/user_data_manager.h"
#include "platform/base/scope_guard.h"
#include "platform/engine/application/application.h"
#include "support/game/signed_in_test.h"

namespace tresk::cloud {
namespace {

using testing::ElementsAre;
using User = Ref<data::TreskUser>;

// Built from JSON fields, the way a record arrives, and not placed in the cache by the test.
User UserWith(const std::string& id, const std::string& name, const std::string& status = {}) {
  const Json fields = Json::Object({{"id", id}, {"name", name}, {"onlineStatus", status}});
  return FromJsonValue<User>(fields, JsonMode::Fields);
}

List<std::string> Ids(const List<User>& users) {
  return users.Select([](const User& user) { return user->UserId; });
}

class OtherPlayers : public SignedInTest {
 public:
  // Signing in comes first, since the cache is then taken from the running services. `loaded`
  // notes each id that the cache reports.
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn();
    bruno = SignIn("bruno");
    cache = ServiceLocator::UserDataManager();
    cache->onUserDataLoaded.Subscribe(this, [this](const std::string& id) { loaded.Add(id); });
  }

  Ref<TestUser> bruno;
  Handle<UserDataManager> cache;
  List<std::string> loaded;
};
TRESK_OVER_BOTH_TRANSPORTS(OtherPlayers);

TEST_P(OtherPlayers, AreLoadedOnceAndAgainAfterAFailure) {
  // Makes one load fail; the next call for the same id succeeds, so the failure is not remembered.
  net::Network::Get().faults.Add({"TreskUser_Get", net::FaultKind::Fail, 1, 400});
  EXPECT_THROW(Await(cache->GetUser(bruno->Id())), HttpError);
  while (!Logged(LogSeverity::Error).IsEmpty()) EXPECT_TRUE(TakeError(""));

  // Not awaited yet, so the next call may overlap it; both must give the same record.
  const auto first = cache->GetUser(bruno->Id());
  EXPECT_EQ(Await(cache->GetUser(bruno->Id())), Await(first));
  // `Result` without waiting shows that the record is already there.
  EXPECT_EQ(cache->GetUser(bruno->Id()).Result(), first.Result());
  EXPECT_EQ(cache->GetUser(Me()->UserId).Result(), Me());
  EXPECT_THROW(Await(cache->GetUser("")), ArgumentNullError);

  const std::string carla = SignIn("carla")->Id();
  // The unknown id is left out and the others keep the order asked for.
  EXPECT_THAT(Ids(Await(cache->GetUsers({Me()->UserId, "nobody", carla, bruno->Id()}))),
              ElementsAre(Me()->UserId, carla, bruno->Id()));
  // One report each for the two fetched players, despite the repeated calls, and none for the
  // local player.
  EXPECT_THAT(loaded, ElementsAre(bruno->Id(), carla));
}

TEST_P(OtherPlayers, ABotGetsAProfileThatFitsWhatItShows) {
  // An id alone says too little about a bot, so an empty record comes back at once.
  EXPECT_EQ(cache->GetUser("SERVER-7").Result()->UserId, "");
  const User shown = UserWith("SERVER-7", "Gino");
  shown->SetLevel(12);
  shown->SetCoins(4300);
  const User bot = Await(cache->GetUser(shown));
  EXPECT_EQ(bot->name, "Gino");
  EXPECT_EQ(bot->Level(), 12);
  EXPECT_EQ(bot->Coins(), 4300);
  const auto& total = bot->Statistics().Total;
  EXPECT_GT(total.GameWon(), 0);
  EXPECT_GT(total.GamePlayed(), total.GameWon());
  EXPECT_EQ(cache->GetBot(shown).Result(), bot);
}

TEST_P(OtherPlayers, StatusesAreFollowedAlsoAcrossAReconnection) {
  const auto statuses = Services::Get<OnlineStatusManager>();
  // This record is not handed to the manager, so its status has to reach it by its id.
  const User record = UserWith(bruno->Id(), "Bruno");
  const auto becomes = [&](const char* status) {
    return StepUntil([&] { return record->OnlineStatus() == status; }, 60);
  };
  Await(bruno->socket->UpdateStatusAsync("Ready"));
  EXPECT_FALSE(statuses->GetUserOnlineStatus(bruno->Id(), true));
  List<std::string> many;
  // Two full pages of ids with Bruno's after them, so his status arrives only if the paging goes
  // on to a third.
  for (int i = 0; i < 2 * OnlineStatusManager::PAGE_SIZE; ++i) many.Add(ToText(i));
  Await(statuses->Follow(many.Concat({bruno->Id()})));
  EXPECT_EQ(record->OnlineStatus(), "Ready");
  Await(bruno->socket->UpdateStatusAsync("Playing"));
  EXPECT_TRUE(becomes("Playing"));
  bruno->socket->Close();
  EXPECT_TRUE(becomes(""));

  Await(statuses->SetOnlineStatus("Playing"));
  Await(statuses->SetOnlineStatus(""));
  // Starts the server anew. Bruno signs in again, but the local player does not repeat `Follow`,
  // so the status seen below shows that it was restored.
  server.Start();
  bruno = SignIn("bruno");
  Await(bruno->socket->UpdateStatusAsync("Ready"));
  EXPECT_TRUE(becomes("Ready"));
  // The other direction: Bruno sees "Playing", although an empty status was set after it.
  EXPECT_EQ(Await(bruno->socket->FollowUsersAsync({Me()->UserId}, {})).Presences.First().Status,
            "Playing");

  Await(statuses->UnfollowAll());
  // Subscribed after the unfollow, so a change that still gets through fails the test.
  statuses->OnUserOnlineStatusChanged.Subscribe(this, [] { ADD_FAILURE(); });
  Await(bruno->socket->UpdateStatusAsync("Playing"));
  Step(3);
  while (!Logged(LogSeverity::Error).IsEmpty()) EXPECT_TRUE(TakeError(""));
}

// The status goes again once the socket is back; nor is it an error when the game, quitting,
// closes the socket under it.
TEST_P(OtherPlayers, AStatusThatALostLinkCutsOffIsNoError) {
  const auto statuses = Services::Get<OnlineStatusManager>();
  // Undoes the quit on the way out, even when the ASSERT in the loop ends the test early.
  const ScopeGuard stayOpen([] { Application::CancelQuit(); });
  for (const bool quitting : {false, true}) {
    net::Network::Get().faults.Add({"UpdateStatus", net::FaultKind::LoseAnswer});
    // Not awaited, because its answer is going to be lost. The step sends it off before the socket
    // closes.
    statuses->SetOnlineStatus(quitting ? "Playing" : "Ready").Forget();
    Step();
    if (quitting) Application::Quit();
    Services::Get<backend::IKorvexSocketV2>()->NakamaSocket()->Close();
    Step();
    // What the link itself reports of a lost call, outside quitting.
    while (TakeError("Connection Error while calling Api")) continue;
    EXPECT_FALSE(TakeError("ConnectionError")) << quitting;
    // Cleared before the reconnection, so that the status sent again can be answered.
    net::Network::Get().faults.Clear();
    Application::CancelQuit();
    const auto socket = Services::Get<backend::IKorvexSocketV2>()->NakamaSocket();
    ASSERT_TRUE(StepUntil([&] { return socket->IsConnected(); }, 60));
  }
}

TEST_P(OtherPlayers, SortByStatusAndThenByNameWithGuestsLast) {
  List<User> users = {UserWith("off", "Ada"), UserWith("guest", "$GUEST$ 1", "Ready"),
                      UserWith("busy", "Bea", "Playing"), UserWith("zoe", "Zoe", "Ready"),
                      UserWith("eva", "eva", "Ready")};
  // Without names, players of equal status keep their order in the list: guest, zoe, eva.
  users.Sort(OnlineStatusComparer(false));
  EXPECT_THAT(Ids(users), ElementsAre("guest", "zoe", "eva", "busy", "off"));
  // With names, "eva" comes before "Zoe", so case does not count. The guest goes last among the
  // ready ones but still ahead of those who are playing or offline.
  users.Sort(OnlineStatusComparer(true));
  EXPECT_THAT(Ids(users), ElementsAre("eva", "zoe", "guest", "busy", "off"));
}

}  // namespace
}  // namespace tresk::cloud
