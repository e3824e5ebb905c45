/*
 * Runs the migration of a player from the previous backend against a local server, from the first
 * sign-in to the moved data. Tests that need an old account write it with GiveOldAccount, then
 * sign in through the migration service and read the popups, the progress, the logged errors and
 * the status the server reports. The popup object plays the player: its fields decide the answer
 * and record what was shown. Faults without a count stay until they are cleared, so their place
 * between the calls matters.
 */
#include "accounts/accounts_test.h"
#include "accounts/migration/i_migration_ux.h"
#include "accounts/migration/korvex_migration_service.h"
#include "accounts/migration/unit_transfer.h"
#include "foundation/logging/simple_logger.h"
#include "platform/engine/services/device.h"
#include "platform/engine/services/settings.h"
#include "platform/sdk/local_identity.h"

namespace tresk::accounts {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// A player who answers every popup at once.
struct Popups : RefCounted, IMigrationUX {
  Task<bool> ConfirmStartMigration(GSUser) override {
    shown.Add("confirm");
    return Task<bool>::FromResult(agrees);
  }
  Task<> ConnectAuthenticationNotice(AuthMethod auth) override { return Show(auth.authType); }
  // The agreed migration links anna to the old player, so switching to her here lets the attempt
  // after this popup succeed.
  Task<> ConnectAuthenticationFailed(AuthMethod, Optional<std::string>) override {
    Settings::Set("social.account", "anna");
    return Show("wrong account");
  }
  // Starts a new list for each run, so a resumed migration shows only its own steps.
  void StartDataMigration(Ref<ProgressReporter> reporter) override {
    progress.Clear();
    reporter->ProgressChanged.Subscribe(this, [this](float share) { progress.Add(share); });
  }
  Task<> MigrationSuccessful() override { return Show("done"); }
  Task<> MigrationFailed() override { return Show("failed"); }

  Task<> Show(const std::string& popup) {
    shown.Add(popup);
    return Task<>::Completed();
  }

  bool agrees = true;
  List<std::string> shown;
  List<float> progress;
};

class Migration : public AccountsTest {
 public:
  void SetUp() override {
    AccountsTest::SetUp();
    ServiceLocator::Log()->EnableLogs("Info");
    Services::RegisterInstance<IMigrationUX>(popups);
    Service()->analyticsOptions = {.endpointUrl = "https://events.tresk.test"};
  }

  static Ref<KorvexMigrationService> Service() { return Services::Get<KorvexMigrationService>(); }
  static HandleTask Migrate() { return Service()->AuthenticateAndMigrate("Default"); }
  static net::Faults& Faults() { return net::Network::Get().faults; }

  /// An account on the previous backend, for this device and one more way to sign in.
  void GiveOldAccount(const std::string& otherType, const std::string& otherId) {
    // The device id and the second sign-in are spliced in between raw strings. One unit name holds
    // a space, a slash and a question mark, which would change the unit's address if they were not
    // escaped. Two units share the highest priority and one has none.
    server.WriteConfig("legacy.json", R"({"type": "legacyBackend", "serverOnly": true, "content": {
      "apiKey": "local-legacy",
      "transfer": {"maxRetryUploads": 1, "allUnits": [{"name": "a b/c?d", "priority": 5},
          {"name": "main", "priority": 9}, {"name": "next", "priority": 9}, {"name": "last"}]},
      "players": [{"id": "old-anna", "authentications": [
          {"authType": "Device", "socialId": ")" +
                                          Device::UniqueId() + R"("},
          {"authType": ")" + otherType + R"(", "socialId": ")" +
                                          otherId + R"("}]}]}})");
    // The restart makes the server run with the config just written.
    server.Stop();
    server.Start();
  }
  MigrationStatus StatusFor(const Ref<IAuthenticationHandle>& handle) {
    return Await(
        Services::Get<INakamaMigrationClient>()->GetMigrationStatus(handle->Session(), {}));
  }
  // ASSERT_TRUE leaves the function when an error cannot be taken, which keeps the loop from
  // running for ever. It also requires the void return type.
  void TakeErrors() {
    while (!Logged(LogSeverity::Error).IsEmpty()) ASSERT_TRUE(TakeError(""));
  }

  // The same object is registered as the service, so a test can change its answer between two
  // runs.
  const Ref<Popups> popups = MakeRef<Popups>();
};
TRESK_OVER_BOTH_TRANSPORTS(Migration);

TEST_P(Migration, APlayerWithoutAnOldAccountIsMarkedAndNeverAskedAboutAgain) {
  const auto guest = Await(Migrate());
  Await(guest->ConnectToNewUser(true, true));
  EXPECT_TRUE(StatusFor(guest).migrated);

  // Linking a social account frees the device, so the device sign-in below belongs to a different
  // user, who is marked as well.
  Await(Await(Service()->AuthenticateAndMigrate("Facebook"))->ConnectToCurrentUser(true));
  const auto freedDevice = Authenticate("Device");
  EXPECT_NE(freedDevice->Session()->UserId, CurrentUserId());
  EXPECT_TRUE(StatusFor(freedDevice).migrated);

  // No count is given, so a call to the previous backend would fail however late it came. The
  // sign-in succeeds because none is made.
  Faults().Add({.target = "/legacy"});
  EXPECT_EQ(Await(Migrate())->Session()->UserId, CurrentUserId());
  EXPECT_TRUE(popups->shown.IsEmpty());
}

TEST_P(Migration, AMarkThatFailedIsMadeAtTheNextSignIn) {
  // Just one attempt at the mark fails. The sign-in itself still succeeds, and the next one makes
  // up for the mark.
  Faults().Add({.target = "setMigrated", .times = 1});
  const auto guest = Await(Migrate());
  Await(guest->ConnectToNewUser(true, true));
  EXPECT_FALSE(StatusFor(guest).migrated);
  EXPECT_TRUE(StatusFor(Await(Migrate())).migrated);
}

TEST_P(Migration, APreviousBackendThatIsDownFailsTheSignIn) {
  Faults().Add({.target = "/legacy", .status = 503});
  EXPECT_EQ(FailureOf(Migrate()), "Code 1: GS auth failed (retryable: False)");
  EXPECT_THAT(popups->shown, ElementsAre("failed"));
  TakeErrors();
}

TEST_P(Migration, MovesTheSignInsAndTheDataOnceThePlayerAgrees) {
  Settings::Set("social.account", "anna");
  // The id is read while anna is the local social account, so it is hers that the old player
  // holds.
  GiveOldAccount("Facebook", sdk::LocalIdentity("social").UserId());
  popups->agrees = false;
  EXPECT_EQ(FailureOf(Migrate()), "User cancelled");

  popups->agrees = true;
  Settings::Set("social.account", "somebody-else");
  const auto handle = Await(Migrate());
  // The first confirm is the refused run. In the second run Facebook is announced, somebody-else
  // does not match, and the popup switches back to anna, after which the retry goes through
  // without another notice.
  EXPECT_THAT(popups->shown,
              ElementsAre("confirm", "confirm", "Facebook", "wrong account", "done"));
  // Four units make eight steps of .125, two for each unit.
  EXPECT_THAT(popups->progress, ElementsAre(0, .125, .25, .375, .5, .625, .75, .875, 1));
  EXPECT_EQ(Authenticate("Facebook")->Session()->UserId, handle->Session()->UserId);
  EXPECT_EQ(StatusFor(handle).ToString(),
            "user 'old-anna', migrated True, 4 of 4 units, 0 of 2 sign-ins to link");
  const std::string log = Join(" ", Logged(LogSeverity::Info));
  EXPECT_THAT(log, HasSubstr("Authenticated on GS: old-anna"));
  // The device id is enough to sign a player in, so it must stay out of the log.
  EXPECT_THAT(log, Not(HasSubstr(Device::UniqueId())));

  const auto server = Services::Get<INakamaMigrationClient>();
  EXPECT_TRUE(Await(server->GetDevicePlayers(handle->Session(), false)).IsEmpty());
  EXPECT_EQ(Await(server->GetDevicePlayers(handle->Session(), true)).First().social, "FB");
}

TEST_P(Migration, ARunThatFailedGoesOnWhereItStopped) {
  GiveOldAccount("Apple", "not-on-this-platform");
  // One error reply ends the run at main with Code 6, unlike a timeout, which is tried again.
  Faults().Add({.target = "uploadMigrationUnit", .times = 1, .status = 500});
  EXPECT_THAT(FailureOf(Migrate()), HasSubstr("Code 6: Failed to migrate main unit"));
  // This time main goes through and just one unit fails, so three of the four are done afterwards.
  Faults().Add({.target = "/legacy/api/v1/migration/units/last", .times = 1});
  EXPECT_THAT(FailureOf(Migrate()), HasSubstr("Code 5: Data migration failed: 1 migration units"));
  TakeErrors();

  EXPECT_TRUE(StatusFor(Await(Migrate())).migrated);
  // Three finished units put the start at 3 / 4 = .75, and the two steps of the remaining unit
  // lead to 1.
  EXPECT_THAT(popups->progress, ElementsAre(.75, .875, 1));
}

TEST_P(Migration, ASignInThatNobodyIsAskedForIsNotRetried) {
  // An id of a single space cannot be connected. The popups lack "wrong account", so the player is
  // not offered a second attempt.
  GiveOldAccount("Device", " ");
  EXPECT_THAT(FailureOf(Migrate()), HasSubstr("Could not connect authentication Device"));
  EXPECT_THAT(popups->shown, ElementsAre("confirm", "Device", "failed"));
  TakeErrors();
}

TEST_P(Migration, NothingIsTakenFromAnotherPlayer) {
  GiveOldAccount("Device", "tablet");
  // The tablet now belongs to a different player, while the old account claims both the tablet and
  // this device.
  SignUp("Device", {"tablet"});
  EXPECT_THAT(FailureOf(Service()->AuthenticateAndMigrate("Device")),
              HasSubstr("Code 4: Nakama player"));
  EXPECT_THAT(FailureOf(Migrate()), HasSubstr("Code 4: Player authentication mismatch"));
  TakeErrors();

  const auto session = Client()->CurrentSession();
  const auto server = Services::Get<INakamaMigrationClient>();
  auto claim = Await(Services::Get<IGameSparksMigrationClient>()->GetUser()).authentications;
  EXPECT_THAT(FailureOf(server->GetMigrationStatus(session, claim)), HasSubstr("not linked"));
  // The added space keeps the meaning of the JSON but changes the signed text, so the signature no
  // longer fits.
  claim.authenticationsJson += " ";
  EXPECT_THAT(FailureOf(server->GetMigrationStatus(session, claim)), HasSubstr("signature"));
  EXPECT_EQ(StatusOf(server->UploadMigrationUnit(session, R"({"name": "main"})")), 403);
}

TEST_P(Migration, AnUploadThatTimesOutIsRetried) {
  GiveOldAccount("Apple", "not-on-this-platform");
  // A short limit soon turns the stalled upload into a timeout.
  Services::Get<INakamaMigrationClient>().Cast<DefaultNKMigrationClient>()->uploadTimeoutSeconds =
      2;
  const HandleTask run = Migrate();
  // A share of .25 means that main is finished, so the fault added now strikes the upload of next.
  ASSERT_TRUE(StepUntil([&] { return popups->progress.Contains(.25f); }));
  Faults().Add({.target = "uploadMigrationUnit", .kind = net::FaultKind::Stall});
  ASSERT_TRUE(StepUntil([&] {
    return Logged(LogSeverity::Warning).Contains("Error uploading unit next, retrying... (1)");
  }));
  // The stall has no count and would hold up the retries too, so it has to go before the run can
  // finish.
  Faults().Clear();
  ASSERT_TRUE(StepUntil([&] { return run.IsCompleted(); }));
  EXPECT_TRUE(StatusFor(run.Result()).migrated);
}

}  // namespace
}  // namespace tresk::accounts
