/*
 * Drives accounts through the client against the test server: sign-in, links, tokens, profile
 * updates, notifications, and the rewards and hints that depend on links. SignIn gives a user with
 * a client, session and socket, signed in by a device of the given name. Await takes an answer
 * that should succeed, and StatusOf reduces an answer to its HTTP status so that refusals can be
 * compared. A few tests run code inside the server through server.Run, to cause or read what they
 * do not go through the client for.
 */
#include "server/accounts/accounts.h"

#include "platform/base/clock.h"
#include "platform/base/encoding.h"
#include "server/notifications/notifications.h"
#include "server/players/player.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

class Accounts : public ServerTest {
 public:
  // Sends the credential both as `id` and as `token`, so that one helper serves device ids and
  // social tokens alike. The pair a, b should come back in the session's Vars.
  Task<Ref<net::Session>> Authenticate(const std::string& method, const std::string& credential,
                                       bool create) {
    return NewClient()->AuthenticateAsync(method,
                                          Json::Object({{"id", credential}, {"token", credential}}),
                                          {}, create, {{"a", "b"}});
  }

  // Sends the request past the client, which would refresh an expired token on its way and so hide
  // the refusal.
  int StatusWithToken(const std::string& token) {
    return Await(net::SendHttp({.method = "POST",
                                .url = NewClient()->Address({}).Origin() + "/v1/api/GetAccount",
                                .headers = {{"Authorization", "Bearer " + token}}}))
        .status;
  }
};
TRESK_OVER_BOTH_TRANSPORTS(Accounts);

TEST_P(Accounts, AnUnknownCredentialMakesAnAccountOnlyWhenAsked) {
  for (const std::string method : {"Device", "Custom", "Facebook", "Apple"}) {
    SCOPED_TRACE(method);
    // Has to come before the sign-in that creates: an account left behind by this refused attempt
    // would make `Created` false below.
    EXPECT_EQ(StatusOf(Authenticate(method, "mine", false)), 404);
    EXPECT_EQ(StatusOf(Authenticate(method, "", true)), 400);
    // Each method finds "mine" unused although the methods before it have taken it, so a
    // credential counts only within its own method.
    const auto first = Await(Authenticate(method, "mine", true));
    const auto again = Await(Authenticate(method, "mine", false));
    EXPECT_TRUE(first->Created);
    EXPECT_FALSE(again->Created);
    EXPECT_EQ(again->UserId, first->UserId);
    EXPECT_EQ(again->Vars.At("a"), "b");
  }
}

TEST_P(Accounts, SigningInNeedsTheServerKey) {
  const auto url = NewClient()->Address({});
  // Scheme, host and port are those of a working client, so the 401 can be put down to the key
  // "guess" alone.
  const auto stranger =
      MakeRef<net::Client>(net::Client::Options{url.scheme, url.host, url.port, "guess"});
  EXPECT_EQ(
      StatusOf(stranger->AuthenticateAsync("Device", Json::Object({{"id", "x"}}), {}, true, {})),
      401);
}

TEST_P(Accounts, ARenewedSocialTokenLeadsToTheSameAccount) {
  const auto now = DateTime::UtcNow().ToUnixSeconds();
  // The number in these tokens is a Unix time of expiry and the part before it names the person.
  // Now + 60 and now + 99 therefore reach one account, while now - 1 is refused with 401 although
  // the account exists.
  const auto first = Await(Authenticate("Apple", Format("secret:{0}", now + 60), true));
  EXPECT_EQ(Await(Authenticate("Apple", Format("secret:{0}", now + 99), false))->UserId,
            first->UserId);
  EXPECT_EQ(StatusOf(Authenticate("Apple", Format("secret:{0}", now - 1), false)), 401);
  // The AppleId that the account shows must not work as a credential itself, or reading it would
  // be enough to sign in.
  const auto publicId = Await(NewClient()->GetAccountAsync(first)).User.AppleId;
  EXPECT_EQ(StatusOf(Authenticate("Apple", publicId, false)), 404);
}

TEST_P(Accounts, LinksAndUnlinksButNeverStealsOrStrands) {
  const auto anna = SignIn("anna");
  const auto bruno = SignIn("bruno");
  const auto& client = anna->client;
  Await(client->LinkDeviceAsync(anna->session, "tablet"));
  // Linking a device again to the account that has it succeeds and adds nothing: the list below
  // names "tablet" once.
  Await(client->LinkDeviceAsync(anna->session, "tablet"));
  Await(client->LinkCustomAsync(anna->session, "old"));
  const auto account = Await(client->GetAccountAsync(anna->session));
  EXPECT_EQ(account.Devices, List<std::string>({"anna", "tablet"}));
  EXPECT_EQ(account.CustomId, "old");
  EXPECT_EQ(Await(Authenticate("Custom", "old", false))->UserId, anna->Id());

  // A device linked to another account is refused with 409, and unlinking a device that is not
  // one's own with 403.
  EXPECT_EQ(StatusOf(client->LinkDeviceAsync(bruno->session, "tablet")), 409);
  EXPECT_EQ(StatusOf(client->UnlinkDeviceAsync(bruno->session, "tablet")), 403);
  // This is bruno's one way in, so removing it would strand his account. The sign-in that follows
  // shows that the refused call left the link in place.
  EXPECT_EQ(StatusOf(client->UnlinkDeviceAsync(bruno->session, "bruno")), 403);
  EXPECT_EQ(StatusOf(Authenticate("Device", "bruno", false)), 200);
  Await(client->UnlinkDeviceAsync(anna->session, "tablet"));
  EXPECT_EQ(StatusOf(Authenticate("Device", "tablet", false)), 404);
}

TEST_P(Accounts, RefusesForgedAndExpiredTokens) {
  const auto anna = SignIn("anna");
  const auto bruno = SignIn("bruno");
  const auto& token = anna->session->AuthToken;
  const auto& other = bruno->session->AuthToken;
  // Joins bruno's token up to the first dot to anna's from the dot on. Both parts are genuine, so
  // the token fails only if the server checks them against each other.
  const auto forged = other.substr(0, other.find('.')) + token.substr(token.find('.'));
  // A refresh token is genuine too, but it must not pass as an access token.
  for (const auto& bad : {forged, anna->session->RefreshToken, std::string("."), std::string()}) {
    EXPECT_EQ(StatusWithToken(bad), 401) << bad;
  }
  // Restore builds a session from the forged text, so the refusal has to come from the server. The
  // socket must then give up connecting instead of staying half open.
  EXPECT_EQ(StatusOf(bruno->socket->ConnectAsync(net::Session::Restore(forged, forged))), 401);
  EXPECT_FALSE(bruno->socket->IsConnecting());

  // Three hours outlast the access token but not the refresh token. The raw request therefore
  // fails, while the client renews its session first and gets through.
  Clock::Jump(TimeSpan::FromHours(3));
  EXPECT_EQ(StatusWithToken(token), 401);
  EXPECT_EQ(StatusOf(anna->client->GetAccountAsync(anna->session)), 200) << "refreshed on the way";
  // Another 31 days outlast the refresh token too, so there is nothing left to renew with.
  Clock::Jump(TimeSpan::FromDays(31));
  EXPECT_EQ(StatusOf(anna->client->SessionRefreshAsync(anna->session)), 401);
}

TEST_P(Accounts, TokensOutliveARestartAndRefreshesMayOverlap) {
  const auto anna = SignIn("anna");
  // Starts the server anew while anna keeps the session issued before, so her tokens must hold
  // without anything the old run had in memory.
  server.Start();
  const auto refresh = [&] { return anna->client->SessionRefreshAsync(anna->session); };
  // All three refreshes are under way together on one session. None may make the tokens of the
  // others invalid, nor the one that the session holds afterwards.
  for (const auto& session : Await(WhenAll(List{refresh(), refresh(), refresh()}))) {
    EXPECT_EQ(StatusWithToken(session->AuthToken), 200);
  }
  EXPECT_EQ(StatusWithToken(anna->session->AuthToken), 200);
  // An account made after the restart must not be given an id handed out before it.
  EXPECT_NE(SignIn("bruno")->Id(), anna->Id());
}

TEST_P(Accounts, UpdatesOnlyWhatIsGiven) {
  const auto anna = SignIn("anna");
  // Takes raw JSON because the test depends on the difference between a field that is missing,
  // null or empty.
  const auto update = [&](std::string_view json) {
    return StatusOf(anna->client->Request(anna->session, "UpdateAccount", Json::Parse(json)));
  };
  // The quote and the statement behind it would break a query pasted together from text. The name
  // must come back letter for letter.
  EXPECT_EQ(update(R"({"displayName":"Anna'); DROP TABLE accounts;--","avatarUrl":"a.png"})"), 200);
  // An empty username and a null display name count as not given, so this call changes the avatar
  // alone.
  EXPECT_EQ(update(R"({"username":"","displayName":null,"avatarUrl":"b.png"})"), 200);
  // A username held by another account is a conflict, and anna keeps her own.
  EXPECT_EQ(update(R"({"username":")" + SignIn("bruno")->session->Username + "\"}"), 409);
  const auto user = Await(anna->client->GetAccountAsync(anna->session)).User;
  EXPECT_EQ(user.Username, anna->session->Username);
  EXPECT_EQ(user.DisplayName, "Anna'); DROP TABLE accounts;--");
  EXPECT_EQ(user.AvatarUrl, "b.png");
}

TEST_P(Accounts, TellsTheOtherDeviceOfASignIn) {
  const auto phone = SignIn("anna");
  const auto bruno = SignIn("bruno");
  // The second SignIn("anna") opens another session of the same account. Its call must reach the
  // session opened first, and nobody else's.
  Rpc(SignIn("anna"), "SetDeviceAuthed", R"({"deviceId":"tablet"})");
  EXPECT_EQ(phone->Notified(99999), List{Json::Object({{"deviceId", "tablet"}})});
  EXPECT_TRUE(bruno->Notified(99999).IsEmpty());
}

TEST_P(Accounts, KeepsPersistentNotificationsForTheirOwnerAlone) {
  const auto anna = SignIn("anna");
  const auto bruno = SignIn("bruno");
  // Code 2 is sent without being persistent, so the stored list holds 1, 3 and 4.
  server.Run({}, [&](Call& call) {
    for (int code = 1; code <= 4; ++code)
      Notify(call, anna->Id(), {.code = code, .persistent = code != 2});
  });
  const auto list = [&](int limit, const std::string& cursor) {
    const auto arguments = Json::Object({{"limit", limit}, {"cacheableCursor", cursor}});
    return FromJsonValue<net::ApiNotificationList>(
        Await(anna->client->Request(anna->session, "ListNotifications", arguments)));
  };
  const auto remove = [&](const Ref<TestUser>& user, const std::string& id) {
    Await(user->client->Request(user->session, "DeleteNotifications",
                                Json::Object({{"ids", Json::Array({id})}})));
  };
  const auto code = &net::ApiNotification::Code;

  const auto page = list(2, "");
  EXPECT_EQ(page.Notifications.Select(code), List({1, 3}));
  // The cursor of the first page stands after code 3, so the next page begins at 4 and repeats
  // nothing.
  EXPECT_EQ(list(2, page.CacheableCursor).Notifications.Select(code), List({4}));
  remove(anna, page.Notifications[0].Id);
  // bruno names an id from anna's list. Code 3 is still there afterwards, because a delete touches
  // the caller's own notifications alone.
  remove(bruno, page.Notifications[1].Id);
  EXPECT_EQ(list(9, "").Notifications.Select(code), List({3, 4}));
}

TEST_P(Accounts, AGuestHearsOfTheLinkedAccountThatLastPlayedOnHisDevice) {
  const auto anna = SignIn("anna");
  const auto openApp = [&](const Ref<TestUser>& user, const std::string& deviceId) {
    return Rpc(user, "OpenApp", Json::Object({{"deviceId", deviceId}}).ToString());
  };
  EXPECT_EQ(openApp(anna, "phone")["lastAccessUserId"], "");
  Await(anna->client->LinkFacebookAsync(anna->session, "anna-fb"));
  // Even with a social link anna is not told of herself.
  EXPECT_EQ(openApp(anna, "phone")["lastAccessUserId"], "");

  // Signing in with the device id "phone" makes a new account, since anna had merely opened the
  // app there and her own device is "anna".
  const auto guest = SignIn("phone");
  EXPECT_EQ(openApp(guest, "phone")["lastAccessUserId"], anna->Id());
  EXPECT_EQ(openApp(guest, "tablet")["lastAccessUserId"], "");
  // Leaves anna with two devices and no social account, which shows that a device link does not
  // count as linked here.
  Await(anna->client->LinkDeviceAsync(anna->session, "spare"));
  Await(anna->client->UnlinkFacebookAsync(anna->session, "anna-fb"));
  EXPECT_EQ(openApp(guest, "phone")["lastAccessUserId"], "") << "no longer linked";
}

TEST_P(Accounts, TheFirstSocialLinkOfAnAccountPaysTheTokensItsInvitationShows) {
  const auto anna = SignIn("anna");
  // Opening the app comes before the balance is read, so that anything it grants is not mistaken
  // for the reward.
  Rpc(anna, "OpenApp", "{}");
  const int64_t before = Balance(anna, "tokens");
  Await(anna->client->LinkFacebookAsync(anna->session, "anna-fb"));
  EXPECT_EQ(Balance(anna, "tokens"), before + 20);
  Await(anna->client->LinkFacebookAsync(anna->session, "anna-fb"));
  Await(anna->client->UnlinkFacebookAsync(anna->session, "anna-fb"));
  // A different Facebook account must not earn the 20 tokens again: the reward is tied to the
  // player's account and not to the one linked.
  Await(anna->client->LinkFacebookAsync(anna->session, "anna-other-fb"));
  EXPECT_EQ(Balance(anna, "tokens"), before + 20) << "once an account, however often it links";
  Await(anna->client->LinkDeviceAsync(anna->session, "spare"));
  EXPECT_EQ(Balance(anna, "tokens"), before + 20) << "a device is no network";
}

TEST_P(Accounts, EveryPlayerHasAMigrationKeyOfHisOwn) {
  List<std::string> keys;
  for (const std::string device : {"anna", "bruno", "carla"}) {
    const auto user = SignIn(device);
    Rpc(user, "OpenApp", "{}");
    std::string key;
    server.Run(user->Id(), [&](Call& call) { key = Player(call).Data("migrationKey"); });
    EXPECT_EQ(key.size(), 8u);
    EXPECT_FALSE(keys.Contains(key));
    keys.Add(key);
    // Opening the app again must keep the key: `key` still holds the value read after the first
    // time.
    Rpc(user, "OpenApp", "{}");
    server.Run(user->Id(), [&](Call& call) { EXPECT_EQ(Player(call).Data("migrationKey"), key); });
  }
}

}  // namespace
}  // namespace tresk::server
