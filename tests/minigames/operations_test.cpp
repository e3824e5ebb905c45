#include <gmock/gmock.h>

#include "minigames/install.h"
#include "minigames/minigames_operations.h"
#include "platform/base/text.h"
#include "server/core/server_builder.h"
#include "support/game/signed_in_test.h"

namespace tresk::minigames {
namespace {

struct Owner : RefCounted {};

/// The operations against the real server: the word game over a catalogue of one saying.
class MinigameOperations : public SignedInTest {
 protected:
  void SetUp() override {
    SignedInTest::SetUp();
    server.Stop();
    server.WriteConfig("guess_the_word_phrases.json",
                       R"({"type": "guessTheWordPhrases", "serverOnly": true, "content": {
        "it": [{"id": "it_1", "solution": "chi cerca trova", "display": "chi cerca trova"}],
        "en": [{"id": "en_1", "solution": "cut the cards", "display": "cut the cards"}]}})");
    server.Start();
    StartSignedIn({Install});
  }
};
TRESK_OVER_BOTH_TRANSPORTS(MinigameOperations);

TEST_P(MinigameOperations, AWordGameActionIsCachedAndAnnouncedAfterItsHandlersReadTheOldState) {
  EXPECT_EQ(Await(GetWordGameData()).current, "") << "no word yet";
  EXPECT_FALSE(GetCachedWordGameData()) << "a fetched state is not cached";

  std::vector<std::string> seen;
  const auto owner = MakeRef<Owner>();
  OnWordGameChanged().Subscribe(owner, [&](const WordGameEventArgs& args) {
    const auto before = GetCachedWordGameData();
    // Hidden letters read as "_" here, where "?" would start trigraphs.
    seen.push_back(
        Replace((before ? before->current : "none") + ">" + args.Value.current, "?", "_"));
  });
  Await(GetNewWord(false));
  Await(WordGameSendLetter("c"));
  EXPECT_THAT(seen, testing::ElementsAre("none>___ ___ _____", "___ ___ _____>c__ ___ c____"));
  EXPECT_EQ(Replace(Await(GetWordGameData()).current, "?", "_"), "c__ ___ c____")
      << "the cached state";

  Users()->LoginLogout.Raise();
  EXPECT_FALSE(GetCachedWordGameData());
  EXPECT_EQ(Await(GetWordGameData()).selected, List<std::string>{"c"}) << "the server's again";
}

TEST_P(MinigameOperations, ABreakOutsideTheDigIsARefusalHandedOn) {
  const auto answer = Await(PickaxeBreakBlock({3, 5}));
  EXPECT_FALSE(answer.Success());
  EXPECT_GT(answer.ErrorCode(), 0);
  EXPECT_FALSE(answer.ErrorMessage().empty());
}

TEST_P(MinigameOperations, TheOlderDigRejectsAtOnceWithoutACall) {
  for (auto promise : {Promise<>(ZarovAzar_GetStatus()), Promise<>(ZarovAzar_CompleteMission()),
                       Promise<>(ZarovAzar_Dig(7))}) {
    EXPECT_EQ(promise.State(), PromiseState::Rejected);
  }
}

}  // namespace
}  // namespace tresk::minigames
