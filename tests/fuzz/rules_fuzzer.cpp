// Feeds the rules what a hostile peer could send: any bytes to the decoder, any move to a game.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include "platform/base/errors.h"
#include "rules/game.h"
#include "rules/wire/tresk_serializer.h"

namespace tresk::rules {
namespace {

// Aborts so that the fuzzer takes a broken rule for a crash and keeps its input.
void Require(bool condition) {
  if (!condition) std::abort();
}

template <class T>
std::string Rewrite(std::string_view bytes) {
  const auto record = TreskSerializer::Deserialize<T>(bytes);
  // A MatchState is read as a reference and written from the object behind it; the other records
  // are plain values.
  if constexpr (std::same_as<T, MatchState>) {
    return TreskSerializer::Serialize(*record);
  } else {
    return TreskSerializer::Serialize(record);
  }
}

/// The bytes are refused, or else their record can be written, read again and settles.
template <class T>
void Decode(std::string_view bytes) {
  std::string written;
  try {
    // Only this first reading may refuse the bytes. A FormatError while reading our own output
    // below is not caught, and so counts as a finding.
    written = Rewrite<T>(bytes);
  } catch (const FormatError&) {
    return;
  }
  const std::string settled = Rewrite<T>(written);
  // The first rewrite may still differ from the second, for instance where a reading normalises a
  // value; from then on the text must stay the same.
  Require(Rewrite<T>(settled) == settled);
}

void RequireEachCardOnce(const GameState& state) {
  CardSet seen;
  int count = 0;
  for (const Zone& zone : state.UsedZones()) {
    seen |= zone.Cards.ToSet();
    count += zone.Cards.Count();
  }
  // Both checks are needed: one card doubled and another lost keeps the count right but leaves the
  // set short, while an extra copy alone fills the set but raises the count.
  Require(seen == CardSet::All() && count == Card::NumberOfCards);
}

int AnyOf(FuzzedDataProvider& input, const CardList& cards) {
  // The upper bound is included on purpose: with 3 cards, 0 to 2 pick a card and 3 gives an
  // arbitrary number. An empty list always gives an arbitrary one.
  const int index = input.ConsumeIntegralInRange(0, cards.Count());
  return index < cards.Count() ? cards[index] : input.ConsumeIntegral<int8_t>();
}

/// Mostly moves that are nearly legal, so that hands get played to their end.
GameAction NextAction(FuzzedDataProvider& input, GameState& state) {
  // 0 to 2 play a card with a proper capture if there is one, 3 plays it alone, 4 and 5 add one or
  // two takings, 6 starts a game and 7 decodes raw text.
  const int kind = input.ConsumeIntegralInRange(0, 7);
  if (kind == 7)
    return TreskSerializer::Deserialize<GameAction>(input.ConsumeRandomLengthString(24));
  // Must come before the current player is used, which needs a started game.
  if (kind == 6 || !state.Started()) return StartGame();

  PlayCard move{state.CurrentPlayer->Id, AnyOf(input, state.CurrentHand())};
  // AnyOf may have returned a number that is no card, for which no captures are asked.
  if (kind < 3 && Card::IsCardId(move.PlayedCard)) {
    const Possibilities captures = state.GetPossibilities(move.PlayedCard);
    if (!captures.empty()) move.TakenCards = captures[kind % captures.size()];
  }
  for (int extra = 3; extra < kind; ++extra) move.TakenCards.Add(AnyOf(input, state.Table().Cards));
  return move;
}

void Play(FuzzedDataProvider& input) {
  const GameMode mode{input.ConsumeBool(), input.ConsumeBool(), input.ConsumeBool(),
                      input.ConsumeBool()};
  const auto match = MakeRef<MatchState>(mode, input.ConsumeBool() ? 2 : 4, 11);
  const auto game = Game::CreateGame({match, input.ConsumeIntegral<int>()});
  // Each turn draws at least the kind of move, so the input runs out even when decoding keeps
  // failing.
  while (input.remaining_bytes() > 0) {
    GameAction action;
    try {
      action = NextAction(input, game->GameState);
    } catch (const FormatError&) {
      continue;
    }
    if (game->Validate(action) == ActionValidity::Ok) game->Process(action);
    // Checked after refused moves too, since validating must not disturb the cards either.
    RequireEachCardOnce(game->GameState);
  }
}

}  // namespace
}  // namespace tresk::rules

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tresk::rules;
  FuzzedDataProvider input(data, size);
  if (input.ConsumeBool()) {
    Play(input);
    return 0;
  }
  const auto decode =
      input.PickValueInArray({Decode<GameAction>, Decode<PlayCard>, Decode<StartGame>,
                              Decode<GameInitializer>, Decode<MatchState>, Decode<GameScore>,
                              Decode<GameMode>, Decode<MatchResult>, Decode<TeamScore>});
  decode(input.ConsumeRemainingBytesAsString());
  return 0;
}
