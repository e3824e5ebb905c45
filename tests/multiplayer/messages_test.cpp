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
  EXPECT_EQ(sent.Serialize(), R"(["",7,3,0.5,"ab"])");
  EXPECT_EQ(KorvexData(sent.Serialize()).UUID(), "");

  const auto id = sent.UUID();
  const KorvexData received(sent.Serialize());
  EXPECT_EQ(received.UUID(), id);
  EXPECT_EQ(received.GetInt(1), 7);
  EXPECT_EQ(received.GetDouble(3), 0.5);
  EXPECT_FALSE(received.GetLong(1));
  EXPECT_FALSE(received.GetString(5));
  EXPECT_EQ(KorvexData(KorvexData().SetData(0, sent).Serialize()).GetData(0)->GetString(4), "ab");
}

TEST_F(MatchMessages, BadPayloadsAndCodesAreRefused) {
  for (const char* text : {"null", "{}", "[1", ""}) EXPECT_THROW(KorvexData{text}, JsonError);
  EXPECT_THROW(KorvexData().SetInt(129, 1), ArgumentError);
  EXPECT_THROW(KorvexData().SetInt(-1, 1), ArgumentOutOfRangeError);
  EXPECT_THROW(OpCode{64}.Group(), ArgumentOutOfRangeError);
  const auto code =
      OpCode::From(OpCodeGroup::Move, OpCode::Direction::ServerToClient, OpCode::Type::Response);
  EXPECT_EQ(code.ToString(), "[OpCode: 0xB [OpCodeGroup: Move (0x8)]]");
}

TEST_F(MatchMessages, OnlyTheWidestRangeOfAQueryStaysMandatory) {
  MatchmakerQuery query("u42");
  query.WithNumericParameterWithinDelta("league", 5, 0, 10)
      .WithNumericParameterWithinDelta("league", 5, 1, 9)
      .WithNumericParameterOperator("league", 5, {0}, QueryFragmentOperator::Gte,
                                    QueryFragmentType::Must, 8)
      .WithoutMatchingString("clubId", "c7");
  EXPECT_THROW(query.WithNumericParameterOperator("league", 5, {1}, QueryFragmentOperator::Bw),
               ArgumentError);
  EXPECT_EQ(query.GetFinalArguments().query,
            "-properties.blockedUsersId:/.*u42.*/ properties.league:5^10 properties.league:>=4^9 "
            "properties.league:<=6^9 +properties.league:>=0^8 -properties.clubId:c7");
  EXPECT_EQ(MatchmakerQuery("u").GetFinalArguments(true).query,
            "-label.properties.blockedUsersId:/.*u.*/");
}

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
  EXPECT_FALSE(sends());

  transport->Deliver(2, "second");
  EXPECT_FALSE(actions->TryReceive());
  transport->Deliver(1, "first");
  transport->Deliver(1, "late rival");
  EXPECT_EQ(actions->TryReceive()->Text, "first");
  EXPECT_FALSE(sends());
  EXPECT_EQ(actions->TryReceive()->Text, "second");
  EXPECT_EQ(transport->confirmed, 2);
  EXPECT_TRUE(sends());
  EXPECT_THAT(transport->sent, ElementsAre(1, 3));

  transport->Deliver(3, "third");
  actions->Dispose();
  EXPECT_FALSE(actions->TryReceive());
}

}  // namespace
}  // namespace tresk::multiplayer
