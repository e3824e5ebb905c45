/*
 * Runs game moves and chat lines between Anna's handlers and Bruno's bare socket and checks what
 * each side ends up with. BrunoSends and Send go through the server, which relays and echoes,
 * while Deliver raises a message on Anna's side alone, so the test fixes the exact arrival order.
 * Moves are numbered from 1 and are pulled with TryReceive, directly or through Taken; chat is
 * pushed to MoveReceived. Settle gives relayed messages time to arrive before they are checked.
 */
#include "multiplayer/handlers/online_match.h"
#include "platform/net/api_errors.h"
#include "platform/net/network.h"

namespace tresk::multiplayer {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

constexpr int kMove = 8;
constexpr int kChat = 12;

/// A game action as another device sends it.
std::string MoveText(int id, const std::string& text, const std::string& guid) {
  // Field 0 stays empty, then come the id, the text, a null in the place of binary data, and the
  // guid: id 1 and text "one" begin ["",1,"one",null. The text goes between the quotes as it is,
  // so it must hold no quote or backslash.
  return Format(R"(["",{0},"{1}",null,"{2}"])", id, text, guid);
}

class Moves : public OnlineMatch {
 protected:
  void DeliverMove(int id) {
    // The server never sees this move, so it cannot fill in ids that a test leaves out.
    Deliver(kMove, KorvexData().SetInt(1, id).SetString(2, "x"), "bruno");
  }
};
TRESK_OVER_BOTH_TRANSPORTS(Moves);

TEST_P(Moves, ArriveInOrderAndOnceOnEveryDevice) {
  const auto sent = gameActions->Send({.Text = "anna's"});
  EXPECT_THAT(Taken(), IsEmpty());  // only the server's echo counts
  Await(sent);
  // Send is refused while a move still waits to be taken, whoever made it: here Anna's own move 1,
  // further down Bruno's move 2. Once Taken has emptied the queue, the next Send goes through as
  // move 3.
  EXPECT_THROW(Await(gameActions->Send({.Text = "too soon"})), InvalidOperationError);
  Settle();
  EXPECT_THAT(Taken(), ElementsAre("1 anna's"));

  BrunoSends(kMove, MoveText(2, "bruno's", "8c7b1d0e-1a2b-4c3d-9e8f-000000000002"));
  // Both moves claim id 2 under different guids. The first to reach the server wins, and neither
  // player sees the rival.
  BrunoSends(kMove, MoveText(2, "a rival", "8c7b1d0e-1a2b-4c3d-9e8f-000000000099"));
  Settle();
  EXPECT_THROW(Await(gameActions->Send({.Text = "before taking"})), InvalidOperationError);
  EXPECT_THAT(Taken(), ElementsAre("2 bruno's"));
  const auto toBrunoMoves = BrunoGot(kMove).Select(
      [](const KorvexData& move) { return Format("{0} {1}", move.GetInt(1), move.GetString(2)); });
  EXPECT_THAT(toBrunoMoves, ElementsAre("1 anna's", "2 bruno's"));

  Await(gameActions->Send({.Binary = std::string("\x01\x02", 2)}));
  Settle();
  // The earlier BrunoGot already took out moves 1 and 2, so just the third is left.
  const auto third = BrunoGot(kMove);
  ASSERT_EQ(third.Count(), 1);
  // Bytes 01 02 are "AQI=" in base64. The 18 characters compared stop right before the guid, which
  // the test cannot know.
  EXPECT_EQ(third[0].ToString().substr(0, 18), R"(["",3,null,"AQI=",)");
}

TEST_P(Moves, AGapIsRestoredAfterACut) {
  BrunoSends(kMove, MoveText(1, "one", "8c7b1d0e-1a2b-4c3d-9e8f-000000000001"));
  Settle();
  EXPECT_THAT(Taken(), ElementsAre("1 one"));

  // Moves 2 and 3 are sent after Anna's socket has closed, yet must come out ahead of 4. The
  // second Taken shows that none came twice.
  CutAnna([&] {
    BrunoSends(kMove, MoveText(2, "two", "8c7b1d0e-1a2b-4c3d-9e8f-000000000002"));
    BrunoSends(kMove, MoveText(3, "three", "8c7b1d0e-1a2b-4c3d-9e8f-000000000003"));
  });
  BrunoSends(kMove, MoveText(4, "four", "8c7b1d0e-1a2b-4c3d-9e8f-000000000004"));
  Settle();
  EXPECT_THAT(Taken(), ElementsAre("2 two", "3 three", "4 four"));
  EXPECT_THAT(Taken(), IsEmpty());
}

TEST_P(Moves, AnEarlyMoveWaitsForTheGap) {
  struct Case {
    List<int> arrivals;
    List<int> taken;
  };
  const Case cases[] = {
      {{1, 3, 2}, {1, 2, 3}},
      {{3, 4, 1, 2}, {1, 2, 3, 4}},
      {{2, 2, 1, 1, 3}, {1, 2, 3}},
  };
  // With 3, 4, 1, 2 the early 3 and 4 are held, 1 is next in line, and 2 closes the gap so that 3
  // and 4 follow. With 2, 2, 1, 1, 3 the repeats are dropped. New handlers each round start again
  // from 1.
  for (const auto& [arrivals, expected] : cases) {
    MakeHandlers();
    for (int id : arrivals) DeliverMove(id);
    List<int> taken;
    while (const auto move = gameActions->TryReceive()) taken.Add(move->Id);
    EXPECT_EQ(taken, expected) << Join(",", arrivals);
    gameActions->Dispose();
  }
}

TEST_P(Moves, AFirstMoveThatComesEarlyBringsTheEarlierOnes) {
  gameActions->Dispose();  // as if the table had not been ready for the first two
  BrunoSends(kMove, MoveText(1, "one", "8c7b1d0e-1a2b-4c3d-9e8f-000000000001"));
  BrunoSends(kMove, MoveText(2, "two", "8c7b1d0e-1a2b-4c3d-9e8f-000000000002"));
  Settle();
  MakeHandlers();
  // The new handlers expect 1 but see 3 first, and that gap is what brings 1 and 2. They have to
  // be on the server for this, hence BrunoSends and not Deliver.
  BrunoSends(kMove, MoveText(3, "three", "8c7b1d0e-1a2b-4c3d-9e8f-000000000003"));
  BrunoSends(kMove, MoveText(4, "four", "8c7b1d0e-1a2b-4c3d-9e8f-000000000004"));
  Settle();
  EXPECT_THAT(Taken(), ElementsAre("1 one", "2 two", "3 three", "4 four"));
}

TEST_P(Moves, GarbageFromAPeerIsDroppedAndTheMatchGoesOn) {
  Deliver(kMove, KorvexData().SetString(1, "no id"), "bruno");
  // A valid id 1 with binary data that cannot be decoded. Dropping it must not use up the id, or
  // the good move 1 after it would pass for a repeat.
  Deliver(kMove, KorvexData().SetInt(1, 1).SetString(3, "not base64!"), "bruno");
  DeliverMove(1);
  EXPECT_THAT(Taken(), ElementsAre("1 x"));

  int chats = 0;
  chat->MoveReceived.Subscribe(this, [&](const ChatMove&) { ++chats; });
  // Chat carries no id, so its binary data sits in field 2, not 3.
  Deliver(kChat, KorvexData().SetString(1, "hi").SetString(2, "not base64!"), "bruno");
  EXPECT_EQ(chats, 0);
}

TEST_P(Moves, ChatComesAsItIsWithoutAnId) {
  List<std::string> heard;
  chat->MoveReceived.Subscribe(this, [&](const ChatMove& move) {
    heard.Add(Format("{0} {1} {2}", move.Sender->PlayerId == annaId ? "anna" : "bruno",
                     move.Text.ValueOr("-"), move.Binary.ValueOr("-")));
  });
  BrunoSends(kChat, R"(["","ciao",null])");
  ChatMove hi;
  hi.Text = "hi";
  Await(chat->Send(hi));
  Settle();
  // Anna hears her own line through the server's echo, and chat has no id to order it by, so
  // either line may come first.
  EXPECT_THAT(heard, UnorderedElementsAre("bruno ciao -", "anna hi -"));
  const auto toBrunoChat = BrunoGot(kChat).Select(&KorvexData::ToString);
  EXPECT_THAT(toBrunoChat, UnorderedElementsAre(R"(["","ciao",null])", R"(["","hi",null])"));
}

TEST_P(Moves, AClosedSessionHearsNoMore) {
  gameActions->Dispose();
  DeliverMove(1);
  EXPECT_TRUE(gameActions->Disposed());
  EXPECT_FALSE(gameActions->TryReceive());
  EXPECT_THROW(Await(gameActions->Send({.Text = "after"})), ObjectDisposedError);

  int chats = 0;
  chat->MoveReceived.Subscribe(this, [&](const ChatMove&) { ++chats; });
  // The subscriber is already in place, so a count of 0 shows that Dispose itself ends the
  // delivery.
  chat->Dispose();
  Deliver(kChat, KorvexData().SetString(1, "hi"), "bruno");
  EXPECT_EQ(chats, 0);
}

TEST_P(Moves, AChatLineWhoseEchoCanNoLongerComeFailsItsSend) {
  ChatMove hi;
  hi.Text = "hi";
  // A send under way when the session closes fails with ConnectionError; one started afterwards
  // fails with ObjectDisposedError.
  const auto closed = chat->Send(hi);
  chat->Dispose();
  EXPECT_THROW(Await(closed), net::ConnectionError) << "the session is over";
  EXPECT_THROW(Await(chat->Send(hi)), ObjectDisposedError);

  MakeHandlers();
  // Sent just before the socket goes down: an unreliable line is not sent again after the rejoin.
  const auto cut = chat->Send(hi);
  CutAnna();
  EXPECT_THROW(Await(cut), net::ConnectionError) << "the match was joined again";

  // No socket comes back to answer it: it waits as long as the table waits for any message.
  const Task<> late = chat->Send(hi);
  net::Network::Get().SetOffline(true);
  StepSeconds(9);
  // Back online before the ASSERT, which leaves the test at once on failure and would keep the
  // shared network offline.
  net::Network::Get().SetOffline(false);
  ASSERT_TRUE(late.IsCompleted());
  EXPECT_TRUE(late.Error().Is<TimeoutError>());
  EXPECT_TRUE(Logged(LogSeverity::Warning)
                  .Contains(R"([MOVE HANDLER] No echo came for the chat line ["","hi",null])"));
}

/// A server that takes one line of table chat a minute from each player.
class LimitedChat : public OnlineMatch {
 protected:
  void SetUp() override {
    // Set before the base SetUp, so the limit holds by the time the players connect.
    server.LimitRates(R"({"chatLines": {"player": {"count": 1, "seconds": 60}}})");
    OnlineMatch::SetUp();
  }
};
TRESK_OVER_BOTH_TRANSPORTS(LimitedChat);

TEST_P(LimitedChat, ALineBeyondTheRateFailsItsSendAndReachesNobody) {
  ChatMove hi;
  hi.Text = "hi";
  const auto first = chat->Send(hi);
  Await(first);
  ChatMove again;
  again.Text = "again";
  EXPECT_THROW(Await(chat->Send(again)), InvalidOperationError);
  // The text equals the accepted line's, whose echo must not count as the answer to this one.
  EXPECT_THROW(Await(chat->Send(hi)), InvalidOperationError) << "the same line, refused too";
  Settle();
  EXPECT_THAT(BrunoGot(kChat).Select(&KorvexData::ToString), ElementsAre(R"(["","hi",null])"));
  EXPECT_TRUE(
      Logged(LogSeverity::Warning)
          .Contains(R"([MOVE HANDLER] The server refused the chat line ["","again",null])"));
}

}  // namespace
}  // namespace tresk::multiplayer
