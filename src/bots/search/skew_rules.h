#pragma once

#include "bots/legal_moves.h"
#include "rules/game_mode.h"

namespace tresk::bots {

/// The skew heuristic for one position: how promising each move looks before any search. Its
/// weights all tend to 1 as the search goes on.
class SkewRules {
 public:
  /// `isLastCard`: the coming play is the last of the hand. `unseen()` gives the cards that the
  /// seat to move has not seen; it is asked only where a sweep could be feared.
  template <class Unseen>
  SkewRules(const rules::GameMode& mode, rules::CardSet hand, const rules::CardList& table,
            bool isLastCard, Unseen unseen, float iteration)
      : mode_(mode),
        hand_(hand),
        tableCount_(table.Count()),
        isLastCard_(isLastCard),
        strong_(iteration / (iteration - 0.33333334f)),
        middle_(iteration / (iteration - 0.1666667f)),
        plain_(iteration / (iteration + 1)),
        tableSum_(table.ValueSum()),
        unseen_(tableSum_ < rules::kHighestValue ? unseen() : rules::CardSet()) {}

  /// No move has a higher skew than this.
  double Highest() const { return strong_; }

  double SkewOf(int card, rules::CardSet taken) const {
    using namespace rules;
    if (mode_.Treskone && tableSum_ == 0) {
      if ((hand_ & CardSet::OfRank(RankOf(card))).Count() >= 2) return strong_;
      if (IsGold(card)) return 0;
    }
    if (IsSweep(card, taken)) return strong_;

    const CardSet involved = taken | CardSet::Of(card);
    const double ifCapturing = taken.IsEmpty() ? 0 : strong_;
    if (involved.Contains(kGoldSeven)) return ifCapturing;
    if (mode_.GoldKing && involved.Contains(kGoldKing)) return ifCapturing;
    if (mode_.Napola && involved.Contains(kGoldTwo)) return strong_;
    if (mode_.Napola && involved.Contains(kGoldThree)) return ifCapturing;
    if (kSevens.Contains(card)) return taken.IsEmpty() ? middle_ : strong_;
    if (taken.Intersects(kSevens)) return strong_;
    if (IsGold(card) && taken.Intersects(kGolds)) return strong_;
    return CanSweep(unseen_, TableSumAfter(card, taken)) ? 0 : plain_;
  }

 private:
  /// As `GameState::WillBeTresk`.
  bool IsSweep(int card, rules::CardSet taken) const {
    const bool takesAll = mode_.AceTakesAll && rules::RankOf(card) == rules::Ranks::Ace;
    return !taken.IsEmpty() && taken.Count() == tableCount_ && !takesAll && !isLastCard_;
  }
  int TableSumAfter(int card, rules::CardSet taken) const {
    int takenSum = 0;
    for (rules::CardSet left = taken; !left.IsEmpty(); left -= rules::CardSet::Of(left.First())) {
      takenSum += rules::ValueOf(left.First());
    }
    return taken.IsEmpty() ? tableSum_ + rules::ValueOf(card) : tableSum_ - takenSum;
  }

  const rules::GameMode mode_;
  const rules::CardSet hand_;
  const int tableCount_;
  const bool isLastCard_;
  const double strong_;
  const double middle_;
  const double plain_;
  const int tableSum_;
  const rules::CardSet unseen_;  // left empty on a table of 10 or more, where no sweep is feared
};

}  // namespace tresk::bots
