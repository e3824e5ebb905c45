/*
 * Pins the serialized form of actions, matches and scores to exact bytes and checks what the
 * reader accepts, refuses or fills in. The bytes are tagged fields in the Protocol Buffers manner:
 * a tag holds the field number times eight plus the wire type.
 */
#include <gmock/gmock.h>

#include "rules/position.h"
#include "rules/score/score_calculator.h"
#include "rules/wire/tresk_serializer.h"

namespace tresk::rules {
namespace {

using namespace std::string_literals;
using Wire = TreskSerializer;

TEST(Wire, ActionsAreByteExact) {
  // In the first case 0A 08 opens the move with a length of 8 bytes, 08 01 is the 1, 10 1A the 26,
  // and 18 04 18 0B the list 4, 11 with a tag for each entry. A default move writes no fields,
  // hence length 0.
  const std::pair<GameAction, std::string> cases[] = {
      {PlayCard{1, 26, {4, 11}}, "\x0A\x08\x08\x01\x10\x1A\x18\x04\x18\x0B"s},
      {PlayCard(), "\x0A\x00"s},
      {StartGame(), "\x12\x00"s},
  };
  for (const auto& [action, bytes] : cases) {
    EXPECT_EQ(Wire::Serialize(action), bytes);
    EXPECT_EQ(Wire::Deserialize<GameAction>(bytes), action);
  }
  // Here 1A 02 04 0B carries the list in one packed run, which the reader must take as well as the
  // unpacked form that Serialize writes. The field 78 01 after the move is unknown and skipped.
  const auto packedThenUnknown = "\x0A\x06\x10\x1A\x1A\x02\x04\x0B\x78\x01"s;
  EXPECT_EQ(Wire::Deserialize<PlayCard>(packedThenUnknown), (PlayCard{0, 26, {4, 11}}));
}

TEST(Wire, MalformedMovesAreRefused) {
  // Among these are an unknown field ahead of the move, a length of 3 with 2 bytes left, a tag
  // without its value, and another action's tag. The last has 84 02, which is 4 + 2 * 128 = 260,
  // too large for a card.
  for (const std::string& bytes :
       {""s, "\x78\x01\x0A\x00"s, "\x0A\x03\x08\x01"s, "\x0A\x01\x08"s, "\x08\x01"s,
        "\x0A\x02\x0A\x00"s, "\x12\x00"s, "\x0A\x03\x18\x84\x02"s}) {
    EXPECT_THROW(Wire::Deserialize<PlayCard>(bytes), FormatError) << testing::PrintToString(bytes);
  }
  EXPECT_THROW(Wire::Deserialize<MatchState>("\x28\x03"), FormatError);
  EXPECT_THROW(Wire::Serialize(MatchResult(3)), FormatError);
}

TEST(Wire, AMatchKeepsItsNegativesAndItsFalseFlags) {
  const auto match = MakeRef<MatchState>(GameMode{.GoldKing = true}, 2, 11);
  // A negative number is widened to 64 bits before it is written: nine bytes carry seven set bits
  // each, 63 in all, and the final 01 carries the last one.
  const std::string minusOne = std::string(9, '\xFF') + '\x01';
  EXPECT_EQ(Wire::Serialize(*match),
            "\x12\x08\x08\x00\x10\x01\x18\x00\x20\x00\x18\x0B\x20\x02\x28"s + minusOne + '\x30' +
                minusOne);
  // A missing result reads as 0, which is Won0, so the writer has to put the -1 of a new match
  // into the bytes.
  EXPECT_EQ(Wire::Deserialize<MatchState>("")->matchResult, MatchResult::Won0);

  const auto game = Position{.captured = {0, 26}, .rest = GameZone::Captured1}.Load();
  match->previousScore.push_back(ScoreCalculator().CalculateGameScore(game->GameState));
  const GameInitializer copy = Wire::DeepClone(GameInitializer(match, -5));
  EXPECT_EQ(copy.RandomSeed, -5);
  EXPECT_EQ(copy.MatchState->previousScore, match->previousScore);
  EXPECT_EQ(copy.MatchState->startingPlayerId, -1);
}

TEST(Wire, EachRunOfAScoresFieldReplacesTheLast) {
  EXPECT_EQ(Wire::Deserialize<GameScore>(""), GameScore());
  // 10 09 begins a run of totals, three empty team scores interrupt it, and 10 01 10 02 begins
  // another. The 9 is dropped and 1, 2 remain, while the three teams are all kept.
  const auto score =
      Wire::Deserialize<GameScore>("\x10\x09\x0A\x00\x0A\x00\x0A\x00\x10\x01\x10\x02"s);
  EXPECT_EQ(score.teamScores.size(), 3u);
  EXPECT_THAT(score.TotalScores, testing::ElementsAre(1, 2));
}

}  // namespace
}  // namespace tresk::rules
