/*
 * Runs the older cloud contexts against a backend that exchanges JSON text. A context asks the
 * resolver for a handler, the handler turns the request into text and calls the backend, and the
 * canned answer is read back into results or into live records. The tests set the handler type
 * with `Serve` and the answer before a call, then look at the request that went out and at the
 * objects that changed.
 */
#include <gmock/gmock.h>

#include "cloud/context/details.h"
#include "cloud/legacy/query_records.h"
#include "cloud/legacy/tresk_novrise_cloud_context.h"
#include "cloud/legacy/tresk_novrise_user_context.h"
#include "platform/engine/services/device.h"
#include "support/engine/engine_test.h"

namespace tresk::cloud {
namespace {

// The answer in the test gives `sent` alone, so `kept` shows whether an absent field keeps its
// default.
struct Config : RefCounted {
  void Fields(Archive& field) {
    field("kept", kept);
    field("sent", sent);
  }

  int kept = 1;
  int sent = 1;
};
using Context = CloudOperationsContext<Config, UserContext>;

/// Serves each query through its JSON text, with the answer that the test has set.
struct Backend : RefCounted, IQueryAsyncHandlerResolver, ICallCloudService {
  template <class TRequest, class TResponse>
  void Serve() {
    // The handler gets this object as the service to call, so text that it writes comes back to
    // `Call`.
    handler = MakeRef<ServiceCallDeltaSerializer<TRequest, TResponse>>(
        MakeRef<MotraGraphJsonSerializer<TRequest>>(),
        MakeRef<MotraGraphJsonSerializer<TResponse>>(), this);
  }
  // Gives out the one handler whatever is asked for, so `Serve` must have been called with
  // matching types. The names are noted for a later check.
  Ref<RefCounted> Resolve(const std::string& request, const std::string& response) override {
    pair = request + " " + response;
    return handler;
  }
  Promise<std::string> Call(std::string request) override {
    sent = Json::Parse(request);
    co_return answer;
  }

  Ref<RefCounted> handler;
  std::string pair;
  Json sent;
  std::string answer = "{}";
};

class PreviousBackend : public EngineTest {
 public:
  PreviousBackend() { me->UserId = "me"; }
  // The backend holds the handler, which was given the backend; dropping the handler breaks that
  // circle.
  ~PreviousBackend() override { backend->handler.Reset(); }

  Ref<Backend> backend = MakeRef<Backend>();
  Ref<data::TreskUser> me = MakeRef<data::TreskUser>();
  Ref<cloud::AppDetails> details = MakeRef<cloud::AppDetails>();
  // Declared last because it is built from the three members above.
  Ref<TreskNovriseUserContext> context =
      MakeRef<TreskNovriseUserContext>(me, backend, details, VersionCheck());
};

TEST_F(PreviousBackend, OpenAppReadsOntoTheDefaultConfigurationAndSetsTheUserContext) {
  const auto config = MakeRef<Config>();
  const Context::Factory factory(this, [this](Ref<data::TreskUser> user, VersionCheck check) {
    return MakeRef<UserContext>(user, backend, details, check);
  });
  const auto cloud =
      MakeRef<Context>(backend, details, MakeRef<cloud::DeviceDetails>(), config, factory);
  backend->Serve<Context::Request, Context::Result>();
  // Missing versions throw from the call itself and do not come back as a rejected promise; the
  // context stays unavailable.
  EXPECT_THROW(cloud->OpenApp({}), ArgumentNullError);
  EXPECT_FALSE(cloud->Available());

  // The second round shows that opening again replaces the user and what `Wait` returns.
  for (const std::string id : {"first", "second"}) {
    backend->answer = R"({"versionCheck":"false","config":{"sent":2},"user":{"id":")" + id + "\"}}";
    const auto opened = cloud->OpenApp({.configVersions = Json::Object()}).Result();
    EXPECT_EQ(opened->CurrentUser()->UserId, id);
    EXPECT_EQ(opened->VersionCheck().status, VersionCheck::Status::UPDATE_REQUIRED);
    EXPECT_EQ(cloud->Wait().Result(), opened);
  }
  EXPECT_EQ(backend->sent["device"]["model"], Device::kModel);
  // The answer was read onto this very object: `sent` became 2 and `kept` is still 1.
  EXPECT_EQ((List{config->kept, config->sent}), (List{1, 2}));
}

TEST_F(PreviousBackend, ADeltaLandsOnTheLiveRecordsEvenWhenItReportsAnError) {
  const auto event = MakeRef<SpecialEvent>();
  event->_id = "spring";
  backend->Serve<SE_JoinEvent, SpecialEventChangeResponse>();
  backend->answer =
      R"({"error":"AlreadyJoined","UserDelta":{"name":"Anna"},"updatedEvent":{"isJoined":true}})";
  // The promise is rejected for the error, yet the checks below find the name and the joined flag
  // from the same answer on the live records.
  EXPECT_TRUE(
      context->JoinSpecialEvent(event).RejectedReason().Is<backend::OperationResultException>());
  EXPECT_EQ(backend->sent["eventId"], "spring");
  EXPECT_EQ(backend->sent["userId"], "me");
  EXPECT_EQ(me->name, "Anna");
  EXPECT_TRUE(event->isJoined);
}

TEST_F(PreviousBackend, TheCatalogueBuildsEachRequestAndShapesItsAnswer) {
  backend->Serve<NovriseQuery, NovriseResponse>();
  // Each row gives the arguments, the request expected from them, the raw answer and the shaped
  // result. A true flag goes out as "True" in one operation and as 1 in another, and the
  // tournament's answer has its id "x" replaced by the "c1" that was asked for.
  const struct {
    const char *operation, *arguments, *request, *answer, *result;
  } cases[] = {
      {"TreskGetLeaderboard", R"({"id":"a","friendsOnly":true})",
       R"({"userId":"me","leaderboardId":"a","friendsOnly":"True"})", R"({"x":1})", R"({"x":1})"},
      {"AcceptClubInvite", R"({"challengeId":"c","accept":true})",
       R"({"userId":"me","challengeId":"c","accept":1})", R"({"UserDelta":{"name":"Anna"}})",
       "null"},
      {"ShareClub", R"({"friendId":"f"})", R"({"userId":"","friendId":"f"})", "{}", "null"},
      {"GetRoundTournamentInfo", R"({"challengeId":"c1"})", R"({"userId":"me","challengeId":"c1"})",
       R"({"info":{"challengeId":"x","league":2}})", R"({"challengeId":"c1","league":2})"},
      {"CheckNewReferrals", "{}", R"({"userId":"me"})", R"({"NeedsRewarding":true})",
       R"({"EligibleForReward":true,"Referrees":[]})"}};
  for (const auto& one : cases) {
    SCOPED_TRACE(one.operation);
    backend->answer = one.answer;
    EXPECT_EQ(context->Invoke(one.operation, Json::Parse(one.arguments)).Result(),
              Json::Parse(one.result));
    // Both fields must be present, as `Remove` has to report success. With them gone, the rest can
    // be compared whole.
    EXPECT_TRUE(backend->sent.Remove("appVersion") && backend->sent.Remove("bundleID"));
    EXPECT_EQ(backend->sent, Json::Parse(one.request));
  }
  // Left by the last row of the table.
  EXPECT_EQ(backend->pair, "Referral_Query Referral_QueryResponse");
  // The club invite returned null, but its user delta was still applied.
  EXPECT_EQ(me->name, "Anna");

  backend->answer = "not JSON";
  EXPECT_EQ(context->Invoke("TeamWarGetStatus").State(), PromiseState::Rejected);
  EXPECT_TRUE(TakeError("JsonError"));
  // Three other outcomes: one operation throws, one returns an empty promise and one a rejected
  // promise.
  EXPECT_THROW(context->Invoke("TreskStartMatch"), NotImplementedError);
  EXPECT_FALSE(context->Invoke("SearchTeams"));
  EXPECT_EQ(context->Invoke("TreskAnimation_GetStoreData").State(), PromiseState::Rejected);
}

}  // namespace
}  // namespace tresk::cloud
