#include <gmock/gmock.h>

#include "minigames/install.h"
#include "minigames/minigames_operations.h"
#include "server/core/server_builder.h"
#include "support/game/signed_in_test.h"

namespace tresk::minigames {
namespace {

/// The word game's calls stand in for the real ones, so that a test counts what reaches the server
/// and sees what the break sends.
struct Owner : RefCounted {};

class MinigameOperations : public SignedInTest {
 protected:
  void SetUp() override {
    SignedInTest::SetUp();
    server.Stop();
    server.install = [this](server::ServerBuilder& builder) {
      builder.Rpc("GuessTheWord_GetStatus", [this](server::Call&) {
        ++statusCalls;
        return Json::Object({{"status", Word("word")}});
      });
      builder.Rpc("GuessTheWord_NewWord", [](server::Call&, const Json& request) {
        return Json::Object({{"status", Word(request["force"].AsBool() ? "ford" : "nerd")}});
      });
      builder.Rpc("Pickaxe_BreakBlock", [this](server::Call&, const Json& request) {
        breakRequest = request;
        return Json::Object({{"success", false}, {"errorCode", 3}, {"errorMessage", "No event"}});
      });
    };
    server.Start();
    StartSignedIn({Install});
  }

  static Json Word(const std::string& current) {
    return Json::Object({{"current", current}, {"display", "word"}, {"availableAttempts", 3}});
  }

  int statusCalls = 0;
  Json breakRequest;
};
TRESK_OVER_BOTH_TRANSPORTS(MinigameOperations);

TEST_P(MinigameOperations, AWordGameActionIsCachedAndAnnouncedAfterItsHandlersReadTheOldState) {
  EXPECT_EQ(Await(GetWordGameData()).current, "word");
  EXPECT_EQ(Await(GetWordGameData()).current, "word");
  EXPECT_EQ(statusCalls, 2) << "a fetched state is not cached";
  EXPECT_FALSE(GetCachedWordGameData());

  std::vector<std::string> seen;
  const auto owner = MakeRef<Owner>();
  OnWordGameChanged().Subscribe(owner, [&](const WordGameEventArgs& args) {
    const auto before = GetCachedWordGameData();
    seen.push_back((before ? before->current : "none") + ">" + args.Value.current);
  });
  Await(GetNewWord(false));
  Await(GetNewWord(true));
  EXPECT_THAT(seen, testing::ElementsAre("none>nerd", "nerd>ford"));
  EXPECT_EQ(Await(GetWordGameData()).current, "ford");
  EXPECT_EQ(statusCalls, 2) << "the cached state needs no call";

  Users()->LoginLogout.Raise();
  EXPECT_FALSE(GetCachedWordGameData());
  EXPECT_EQ(Await(GetWordGameData()).current, "word");
  EXPECT_EQ(statusCalls, 3);
}

TEST_P(MinigameOperations, ABreakSendsTheCellAloneAndARefusalIsHandedOn) {
  const auto answer = Await(PickaxeBreakBlock({3, 5}));
  EXPECT_EQ(breakRequest, Json::Parse(R"({"x": 3, "y": 5})"));
  EXPECT_FALSE(answer.Success());
  EXPECT_EQ(answer.ErrorCode(), 3);
  EXPECT_EQ(answer.ErrorMessage(), "No event");
}

TEST_P(MinigameOperations, TheOlderDigRejectsAtOnceWithoutACall) {
  for (auto promise : {Promise<>(ZarovAzar_GetStatus()), Promise<>(ZarovAzar_CompleteMission()),
                       Promise<>(ZarovAzar_Dig(7))}) {
    EXPECT_EQ(promise.State(), PromiseState::Rejected);
  }
}

}  // namespace
}  // namespace tresk::minigames
