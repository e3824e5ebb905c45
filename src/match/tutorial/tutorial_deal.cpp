#include "match/tutorial/tutorial_deal.h"

#include "rules/cards/card.h"

namespace tresk::match {
namespace {

/// The hands and the first two cards of the table, dealt from the top.
constexpr int kFirstDealFromTop = 8;
constexpr int kTableFromBottom = 2;

bool IsKing(int card) { return rules::RankIndexOf(card) == rules::kHighestValue - 1; }

}  // namespace

List<int> TutorialDeal(const List<int>& deck) {
  List<int> order;
  const auto dealt = [&order](int card) { return order.Contains(card); };
  int top = 0;
  const auto fromTop = [&](int count) {
    for (; count > 0 && top < deck.Count(); ++top) {
      if (dealt(deck[top])) continue;
      order.Add(deck[top]);
      --count;
    }
  };
  fromTop(kFirstDealFromTop);
  List<int> bottom;
  for (int index = deck.Count() - 1; index >= 0 && bottom.Count() < kTableFromBottom; --index) {
    const int card = deck[index];
    if (!dealt(card) && !bottom.Contains(card) && !IsKing(card)) bottom.Add(card);
  }
  // Set aside, so that the top never reaches them.
  order.AddRange(bottom);
  fromTop(deck.Count());
  for (const int card : rules::Card::AllCardsId) {
    if (!dealt(card)) order.Add(card);
  }
  // The table's two from the bottom go last, the first of them at the very end.
  for (const int card : bottom) order.Remove(card);
  order.Add(bottom[1]);
  order.Add(bottom[0]);
  return order;
}

}  // namespace tresk::match
