/*
 * Pins down the exact text of payloads, op codes and matchmaker queries, and the order in which
 * game actions are handed out. No server takes part: texts are compared as literals, and
 * GameActionHandler runs over RecordingTransport, which notes what is sent and confirmed and feeds
 * in moves by hand. The payload and query literals are what goes over the wire, so changing one
 * changes what other peers or the server must understand.
 */
#include "multiplayer/matchmaker/matchmaker_query.h"
#include "multiplayer/realtime/korvex_data.h"
#include "multiplayer/realtime/op_code.h"
#include "multiplayer/session/move_handlers.h"
#include "support/runtime_test.h"

namespace tresk::multiplayer {
namespace {

using testing::ElementsAre;

class MatchMessages : public RuntimeTest {};

TEST_F(MatchMessages, APayloadCarriesAnIdOnlyOnceItWasAskedForOne) {
  KorvexData sent;
  sent.SetLong(1, 7).SetDouble(2, 3).SetFloat(3, 0.5f).SetString(4, "ab");
  // Index 0 is kept for the id and stays an empty string until UUID() is called, so the values
  // start at 1.
  EXPECT_EQ(sent.Serialize(), R"(["",7,3,0.5,"ab"])");
  EXPECT_EQ(KorvexData(sent.Serialize()).UUID(), "");

  // The first call makes the id and keeps it, so the Serialize below carries the same one.
  const auto id = sent.UUID();
  const KorvexData received(sent.Serialize());
  EXPECT_EQ(received.UUID(), id);
  EXPECT_EQ(received.GetInt(1), 7);
  EXPECT_EQ(received.GetDouble(3), 0.5);
  // JSON does not record which integer type was written: the 7 set as a long reads back as an int,
  // and asking for a long gives nothing. So does an index past the end, such as 5.
  EXPECT_FALSE(received.GetLong(1));
  EXPECT_FALSE(received.GetString(5));
  EXPECT_EQ(KorvexData(KorvexData().SetData(0, sent).Serialize()).GetData(0)->GetString(4), "ab");

  // Another peer may write its id braced and in capitals; it is read, and written back, plainly.
  const KorvexData braced(R"([7,"{9B2E4C1A-5F3D-4E7B-8A6C-2D1F0E3B7A94}"])");
  EXPECT_EQ(braced.UUID(), "9b2e4c1a-5f3d-4e7b-8a6c-2d1f0e3b7a94");
  EXPECT_EQ(braced.Serialize(), R"([7,"9b2e4c1a-5f3d-4e7b-8a6c-2d1f0e3b7a94"])");
}

TEST_F(MatchMessages, BadPayloadsAndCodesAreRefused) {
  for (const char* text : {"null", "{}", "[1", ""}) EXPECT_THROW(KorvexData{text}, JsonError);
  EXPECT_THROW(KorvexData().SetInt(129, 1), ArgumentError);
  EXPECT_THROW(KorvexData().SetInt(-1, 1), ArgumentOutOfRangeError);
  EXPECT_THROW(OpCode{64}.Group(), ArgumentOutOfRangeError);
  const auto code =
      OpCode::From(OpCodeGroup::Move, OpCode::Direction::ServerToClient, OpCode::Type::Response);
  // The group Move gives 0x8, and direction and type together add the remaining 3, which makes
  // 0xB.
  EXPECT_EQ(code.ToString(), "[OpCode: 0xB [OpCodeGroup: Move (0x8)]]");
}

TEST_F(MatchMessages, OnlyTheWidestRangeOfAQueryStaysMandatory) {
  MatchmakerQuery query("u42");
  // The calls go from narrow to wide: exactly 5 with boost 10, 4 to 6 with boost 9, 0 and up with
  // boost 8. Only the last gets the plus sign that makes it mandatory; the narrower ones are
  // optional and merely raise the score of closer opponents.
  query.WithNumericParameterWithinDelta("league", 5, 0, 10)
      .WithNumericParameterWithinDelta("league", 5, 1, 9)
      .WithNumericParameterOperator("league", 5, {0}, QueryFragmentOperator::Gte,
                                    QueryFragmentType::Must, 8)
      .WithoutMatchingString("clubId", "c7");
  // One value is too few for this operator. The text compared below shows that the refused call
  // added nothing to the query.
  EXPECT_THROW(query.WithNumericParameterOperator("league", 5, {1}, QueryFragmentOperator::Bw),
               ArgumentError);
  EXPECT_EQ(query.GetFinalArguments().query,
            "-properties.blockedUsersId:/.*u42.*/ properties.league:5^10 properties.league:>=4^9 "
            "properties.league:<=6^9 +properties.league:>=0^8 -properties.clubId:c7");
  EXPECT_EQ(MatchmakerQuery("u").GetFinalArguments(true).query,
            "-label.properties.blockedUsersId:/.*u.*/");
}

// Send is fulfilled at once, so whether a send succeeds in the test depends on the handler alone.
struct RecordingTransport : RefCounted, IMoveHandler<GameActionMove> {
  Promise<> Send(const GameActionMove& move) override {
    sent.Add(move.Id);
    return Promise<>::Fulfilled();
  }
  void ConfirmAllMoveReceived(int upTo) override { confirmed = upTo; }
  void Deliver(int id, std::string text) { MoveReceived.Raise({{{text, {}}, {}}, id}); }

  List<int> sent;
  int confirmed = 0;
};

TEST_F(MatchMessages, GameActionsComeInOrderAndOneAtATime) {
  const auto transport = MakeRef<RecordingTransport>();
  const auto actions = MakeRef<GameActionHandler>(transport);
  const auto sends = [&] { return Task<>(actions->Send({})).IsCompletedSuccessfully(); };
  EXPECT_TRUE(sends());
  // The action with id 1 is still open, so a second one is refused and does not reach the
  // transport.
  EXPECT_FALSE(sends());

  // Move 2 arrives ahead of 1 and is held back until 1 has been taken.
  transport->Deliver(2, "second");
  EXPECT_FALSE(actions->TryReceive());
  transport->Deliver(1, "first");
  // Of two moves with the same id the first to arrive stays, so "first" is handed out below.
  transport->Deliver(1, "late rival");
  EXPECT_EQ(actions->TryReceive()->Text, "first");
  // Move 2 is still waiting to be taken. Once it is, sending works again with id 3, one past the
  // highest seen, hence the sent ids 1 and 3.
  EXPECT_FALSE(sends());
  EXPECT_EQ(actions->TryReceive()->Text, "second");
  EXPECT_EQ(transport->confirmed, 2);
  EXPECT_TRUE(sends());
  EXPECT_THAT(transport->sent, ElementsAre(1, 3));

  // A move resent after it was taken is not kept, and does not hold the next one back.
  transport->Deliver(1, "resent");
  transport->Deliver(3, "third");
  EXPECT_EQ(actions->ToString(),
            "[GameActionHandler: max id seen: 3, next id: 3, pending moves: 1]");
  EXPECT_THAT(actions->ToString("v"), testing::StartsWith("[GameActionHandler: max id seen: 3, "
                                                          "next id: 3, pending moves: [3 -> "));
  EXPECT_THROW(
      try { actions->ToString("x"); } catch (const FormatError& error) {
        EXPECT_STREQ(error.what(), "The x format string is not supported.");
        throw;
      },
      FormatError);

  // Move 3 is still pending here, and disposing keeps it from being handed out.
  actions->Dispose();
  EXPECT_FALSE(actions->TryReceive());
  EXPECT_FALSE(sends());
}

}  // namespace
}  // namespace tresk::multiplayer
