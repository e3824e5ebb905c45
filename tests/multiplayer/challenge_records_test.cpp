/*
 * Checks how a challenge sent by the server as JSON becomes a ChallengeData. Read builds the wire
 * text, parses it and converts it with a stub code converter and a fixed clock, so seats, state
 * and expiry can be compared exactly.
 */
#include "multiplayer/challenges/challenge_records.h"

#include "foundation/time/now_provider.h"
#include "multiplayer/compat/strategies.h"
#include "multiplayer/session/match_args.h"
#include "support/runtime_test.h"

namespace tresk::multiplayer {
namespace {

using testing::ElementsAre;

class Codes final : public IMatchArgsConverter {
 public:
  std::pair<std::string, MatchmakerQuery> Convert(const Ref<MatchArgs>&) override {
    return {"", MatchmakerQuery("me")};
  }
  Ref<MatchArgs> Revert(const std::string&) override { return MakeRef<MatchArgs>(2); }
};

class Now final : public INowProvider {
 public:
  // A fixed time makes the expiry exact: 20:00:00 plus the default 20 seconds.
  DateTime UtcNow() const override { return DateTime(2026, 12, 28, 20, 0, 0, DateTimeKind::Utc); }
};

class ChallengeRecords : public RuntimeTest {
 protected:
  Ref<ChallengeData> Read(std::string_view seats, std::string_view state = "Started",
                          TimeSpan timeout = TimeSpan::FromSeconds(20)) {
    // The doubled braces are literal ones for Format, and seats goes in as the elements of the
    // playerData list; an empty text gives an empty list.
    const auto wire = FromJson<ChallengeDataObject>(
        Format(R"({{"partyId":"p","challengeStatus":"{0}","playerData":[{1}]}})", state, seats));
    return wire.ToChallengeData(codes, now, timeout);
  }

  Codes codes;
  Now now;
};

TEST_F(ChallengeRecords, TheServersChallengeIsReadAsItsSeatsAndItsTime) {
  const auto challenge =
      Read(R"({"userId":"a","status":"Accepted"},{"userId":"b","status":"Pending"},)"
           R"({"userId":"c","status":""},{"userId":"d"},{"userId":"e","status":"Declined"})");
  EXPECT_EQ(challenge->State(), ChallengeState::Started);
  EXPECT_EQ(challenge->Expiration, now.UtcNow() + TimeSpan::FromSeconds(20));
  const auto ids = [](const List<Ref<Participant>>& seats) {
    return seats.Select([](const auto& seat) { return seat->PlayerId; });
  };
  EXPECT_THAT(ids(challenge->Accepted()), ElementsAre("a"));
  // A seat whose status is empty or absent counts as pending, so c and d join b here.
  EXPECT_THAT(ids(challenge->Pending()), ElementsAre("b", "c", "d"));
  EXPECT_THAT(ids(challenge->Declined()), ElementsAre("e"));

  // A clock that was already over when the challenge came makes it expired, whatever it says.
  EXPECT_EQ(Read("", "Active", TimeSpan::FromSeconds(-1))->State(), ChallengeState::Expired);
}

TEST_F(ChallengeRecords, AnUnknownStateOrAPropertyBothTextAndNumberIsRefused) {
  EXPECT_THROW(Read("", "Paused"), FormatError);
  // Both kinds of property end up in one CustomData, so x may not come as text and as number at
  // once; x and y side by side are fine.
  EXPECT_THROW(Read(R"({"userId":"a","stringProperties":{"x":"1"},"numericProperties":{"x":1}})"),
               ArgumentError);
  const auto mixed =
      Read(R"({"userId":"a","stringProperties":{"x":"1"},"numericProperties":{"y":2}})");
  EXPECT_EQ(mixed->MatchOrder()[0].ParticipantData()->CustomData["y"].IntOr(0), 2);
}

}  // namespace
}  // namespace tresk::multiplayer
