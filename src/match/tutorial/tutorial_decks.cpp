#include "match/tutorial/tutorial_deal.h"

namespace tresk::match {
namespace {

List<int> Ascending(List<int> deck, int from, int to) {
  for (int card = from; card <= to; ++card) deck.Add(card);
  return deck;
}

List<int> Then(List<int> deck, std::initializer_list<int> cards) {
  for (const int card : cards) deck.Add(card);
  return deck;
}

}  // namespace

// Card ids are the suit times ten plus the rank: Clubs, Cups, Golds, Swords; Ace to King.
List<int> TutorialDeck(int tutorialId) {
  switch (tutorialId) {
    case 1:
      return Then(Ascending({14, 1, 28, 21, 5, 31, 24, 8, 39, 23, 11, 33, 29, 32}, 1, 24), {2, 32});
    case 2:
      return Then(
          Ascending({9, 7, 18, 6, 35, 1, 27, 28, 26, 33, 21, 2, 5, 3, 22, 13, 8, 31, 29, 23}, 1,
                    18),
          {25, 24});
    case 3:
      return {29, 4,  36, 34, 18, 14, 25, 26, 15, 2,  24, 33, 28, 30, 16, 10, 37, 1,  27, 3,
              39, 12, 9,  31, 38, 0,  19, 5,  7,  20, 17, 13, 23, 11, 35, 21, 8,  22, 32, 6};
    default:
      return {};
  }
}

}  // namespace tresk::match
