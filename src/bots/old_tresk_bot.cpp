#include "bots/old_tresk_bot.h"

#include <limits>

#include "bots/legal_moves.h"
#include "rules/game.h"

namespace tresk::bots {

using namespace rules;

namespace {

enum class Priority { TRESK, SETTEBELLO, PRIMIERA, ORI, CARDS, RANDOM };

/// The goals to try, the most important first. `RANDOM` is always last, and always gives a move.
using Priorities = std::vector<Priority>;
using Captures = std::vector<PlayCard>;

/// The highest probability of being punished at which a card still counts as safe to leave.
constexpr float kAlphaDontLeaveTresk = 0.0f;
/// Above this probability of giving a sweep, a safe card is laid instead of capturing.
constexpr double kTooRiskyToCapture = 0.8;

CardSet CardsOf(const PlayCard& move) { return bots::CardsOf(move.PlayedCard, move.TakenCards); }

/// The working data of one move.
class Decision {
 public:
  Decision(GameState& state, int player, BotLevel level, Random& random)
      : state_(state),
        player_(player),
        level_(level),
        random_(random),
        tableSum_(state.Table().Cards.ValueSum()),
        unseen_(CardSet::All() - GetMemory()) {
    for (const int card : state.ZoneById(player).Cards) {
      const Possibilities captures = state.GetPossibilities(card);
      (captures.empty() ? cardsCannotTake : cardsCanTake).Add(card);
      for (const CardList& takens : captures) captures_.push_back({player, card, takens});
    }
  }

  PlayCard ChooseCard() { return cardsCanTake.IsEmpty() ? WalkLeaves() : WalkCaptures(false); }

 private:
  /// A draw from 0 to 10.
  int Roll() { return random_.Next(11); }

  CardSet GetMemory() {
    CardSet memory = state_.ZoneById(player_).Cards.ToSet() | state_.Table().Cards.ToSet();
    const int forgetUpTo = level_ == BotLevel::Medium ? 2 : 5;
    for (const int zone :
         {GameZone::Captured0, GameZone::Treske0, GameZone::Captured1, GameZone::Treske1}) {
      for (const int card : state_.ZoneById(zone).Cards) {
        if (level_ == BotLevel::Hard || Roll() > forgetUpTo) memory |= CardSet::Of(card);
      }
    }
    return memory;
  }

  /// Not a number when no card is unseen, so that every comparison with it fails.
  float getProbabilityPlayerCanTakeCard(int value) const {
    if (unseen_.IsEmpty()) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>((unseen_ & CardSet::OfValue(value)).Count()) /
           static_cast<float>(unseen_.Count());
  }

  Priorities GetPriorities() {
    using enum Priority;
    if (level_ == BotLevel::Easy) return {TRESK, RANDOM};
    Priorities priorities{TRESK, SETTEBELLO, PRIMIERA, ORI, CARDS, RANDOM};
    if (Roll() >= 5) std::swap(priorities[2], priorities[3]);
    UpdatePriorities(priorities, state_.TakenBy(TeamOf(player_)));
    return priorities;
  }

  /// Drops the goals that the team has already won.
  static void UpdatePriorities(Priorities& priorities, CardSet takenCards) {
    if (takenCards.Count() > 20) std::erase(priorities, Priority::CARDS);
    if ((takenCards & kGolds).Count() > 5) std::erase(priorities, Priority::ORI);
    if (takenCards.Contains(kGoldSeven)) std::erase(priorities, Priority::SETTEBELLO);
    if ((takenCards & kSevens).Count() > 2) std::erase(priorities, Priority::PRIMIERA);
  }

  // Capturing

  PlayCard WalkCaptures(bool notConsiderTresk) {
    for (const Priority priority : GetPriorities()) {
      if (priority == Priority::RANDOM) break;
      if (const auto move = doInnerPriority(Candidates(priority, notConsiderTresk))) return *move;
    }
    if (level_ != BotLevel::Hard || notConsiderTresk) return doRandomTake();
    // No capture is both useful and safe: rather lay a card, or else think again without caution.
    return cardsCannotTake.IsEmpty() ? WalkCaptures(true) : WalkLeaves();
  }

  Captures Candidates(Priority priority, bool notConsiderTresk) const {
    const bool cautious =
        !notConsiderTresk && priority != Priority::TRESK && priority != Priority::SETTEBELLO;
    Captures candidates = captures_;
    std::erase_if(candidates, [&](const PlayCard& capture) {
      return !Serves(capture, priority) || (cautious && !DoesntLeaveTreske(capture));
    });
    return candidates;
  }

  bool Serves(const PlayCard& capture, Priority priority) const {
    switch (priority) {
      case Priority::TRESK:
        return capture.TakenCards.Count() == state_.Table().Cards.Count() &&
               !IsAssoPigliaTutto(capture);
      case Priority::SETTEBELLO:
        return CardsOf(capture).Contains(kGoldSeven);
      case Priority::PRIMIERA:
        return CardsOf(capture).Intersects(kSixes | kSevens);
      case Priority::ORI:
        return CardsOf(capture).Intersects(kGolds);
      case Priority::CARDS:
        return capture.TakenCards.Count() > 1;
      case Priority::RANDOM:
        break;
    }
    return true;
  }

  bool IsAssoPigliaTutto(const PlayCard& capture) const {
    return !capture.TakenCards.IsEmpty() && state_.IsTakeAllAce(capture.PlayedCard);
  }

  int SumLeftBy(const PlayCard& capture) const { return tableSum_ - capture.TakenCards.ValueSum(); }

  /// A sum above a king's value needs at least two cards, and no card sweeps it.
  bool DoesntLeaveTreske(const PlayCard& capture) const {
    return SumLeftBy(capture) > kHighestValue;
  }

  float willLeaveTresk(const PlayCard& capture) const {
    const int sum = SumLeftBy(capture);
    return sum >= 1 && sum < kHighestValue ? getProbabilityPlayerCanTakeCard(sum) : 0.0f;
  }

  Optional<PlayCard> doInnerPriority(const Captures& captures) const {
    if (const auto maxOri = RichestIn(captures, kGolds)) return maxOri;
    if (const auto maxSeven = RichestIn(captures, kSevens)) return maxSeven;
    const auto maxCards = RichestIn(captures, CardSet::All());
    if (maxCards && willLeaveTresk(*maxCards) > kTooRiskyToCapture) {
      if (const auto card = doPriorityTreskLeave()) return PlayCard{player_, *card};
    }
    return maxCards;
  }

  /// The first capture with the most of the wanted cards, if it has any and takes something.
  static Optional<PlayCard> RichestIn(const Captures& captures, CardSet wanted) {
    const auto count = [=](const PlayCard& capture) { return (CardsOf(capture) & wanted).Count(); };
    const auto best = std::ranges::max_element(captures, {}, count);
    if (best == captures.end() || count(*best) == 0 || best->TakenCards.IsEmpty()) return {};
    return *best;
  }

  PlayCard doRandomTake() {
    const int card = cardsCanTake[random_.Next(cardsCanTake.Count())];
    const Possibilities captures = state_.GetPossibilities(card);
    return {player_, card, captures[random_.Next(static_cast<int>(captures.size()))]};
  }

  // Laying a card

  PlayCard WalkLeaves() {
    for (const Priority priority : GetPriorities()) {
      if (const auto card = doNextPriorityLeave(priority)) return {player_, *card};
    }
    return {player_, cardsCannotTake.First()};
  }

  Optional<int> doNextPriorityLeave(Priority priority) const {
    switch (priority) {
      case Priority::TRESK:
        return doPriorityTreskLeave();
      case Priority::SETTEBELLO:
      case Priority::ORI:
        return PickGoldFirst(canNotLeaveSeven(cardsCannotTake));
      case Priority::PRIMIERA:
        return getMinValue(cardsCannotTake);
      case Priority::CARDS:
      case Priority::RANDOM:
        break;
    }
    return cardsCannotTake.First();
  }

  Optional<int> doPriorityTreskLeave() const {
    const CardList safe = canNotLeaveTresk(cardsCannotTake);
    const CardList withoutSevens = canNotLeaveSeven(safe);
    return withoutSevens.IsEmpty() ? getMinValue(safe) : PickGoldFirst(withoutSevens);
  }

  CardList canNotLeaveTresk(const CardList& cards) const {
    CardList safe;
    for (const int card : cards) {
      const int sum = tableSum_ + ValueOf(card);
      const bool givesNoSweep =
          sum > kHighestValue || getProbabilityPlayerCanTakeCard(sum) <= kAlphaDontLeaveTresk;
      if (givesNoSweep && card != kGoldSeven) safe.Add(card);
    }
    return safe;
  }

  /// Sevens stay only when it is known that nobody else holds one.
  CardList canNotLeaveSeven(CardList cards) const {
    if (!(getProbabilityPlayerCanTakeCard(7) <= kAlphaDontLeaveTresk)) cards.Remove(kSevens);
    return cards;
  }

  Optional<int> PickGoldFirst(const CardList& cards) const {
    const CardList golds = cards.Only(kGolds);
    return getMinValue(golds.IsEmpty() ? cards : golds);
  }

  /// At `Easy` the lowest card; otherwise the first of the value that the list holds most often.
  Optional<int> getMinValue(const CardList& cards) const {
    if (cards.IsEmpty()) return {};
    if (level_ == BotLevel::Easy) return *std::ranges::min_element(cards, {}, ValueOf);
    return *std::ranges::max_element(cards, {}, [held = cards.ToSet()](int card) {
      return (held & CardSet::OfRank(RankOf(card))).Count();
    });
  }

  GameState& state_;
  const int player_;
  const BotLevel level_;
  Random& random_;
  const int tableSum_;
  const CardSet unseen_;
  CardList cardsCanTake;
  CardList cardsCannotTake;
  Captures captures_;
};

}  // namespace

OldTreskBot::OldTreskBot(BotLevel l) : level(l), random(Random::Shared().Fork()) {}

Optional<PlayCard> OldTreskBot::CalculateMove(int player, Game& game) {
  if (game.GameState.ZoneById(player).Cards.IsEmpty()) return {};
  const std::scoped_lock lock(calculating_);
  return Decision(game.GameState, player, level, random).ChooseCard();
}

}  // namespace tresk::bots
