/*
 * Names the fields under which each record passes through an archive, and works out what a draw's
 * flat lists mean. A match holds all its cards in one list of numbers, with a parallel list of
 * golden flags, so cards and cells are found by position in steps of kCardSize. The field names
 * are the contract with whatever wrote the data: renaming a member is harmless, renaming its
 * string is not.
 */
#include "tombola/draw/tombola_records.h"

#include <algorithm>

namespace tresk::tombola {

void TopPlayer::Fields(Archive& field) {
  field("player", player);
  field("filled", filled);
}

void Extraction::Fields(Archive& field) {
  field("number", number);
  field("winners", winners);
  field("topPlayers", topPlayers);
}

void TombolaPrize::Fields(Archive& field) {
  field("name", name);
  field("multiplier", multiplier);
  field("prizes", prizes);
  field("winners", winners);
  field("target", target);
}

void TombolaMatch::Fields(Archive& field) {
  field("featuredPlayers", featuredPlayers);
  field("extraction", extraction);
  field("prizes", prizes);
  field("cards", cards);
  field("golden", golden);
  field("players", players);
  field("totalGolden", totalGolden);
  field("startTime", startTime);
  field("bots", bots);
  field("totalCards", totalCards);
  field("cardType", cardType);
}

List<List<int>> TombolaMatch::Cards() const {
  List<List<int>> all;
  // The whole card must fit before it is cut: with 32 numbers the starts 0 and 15 pass, while 30 +
  // 15 exceeds 32 and ends the loop.
  for (int start = 0; start + kCardSize <= cards.Count(); start += kCardSize) {
    List<int> card;
    for (int i = start; i < start + kCardSize; ++i) card.Add(cards[i]);
    all.Add(std::move(card));
  }
  return all;
}

const OrderedMap<std::string, data::BaseTreskUser>& TombolaMatch::FeaturedPlayers() const {
  // Built at the first call and kept, so players added to the list afterwards are not found. If an
  // id comes twice, the later entry wins.
  if (!featuredById_) {
    featuredById_.Emplace();
    for (const auto& player : featuredPlayers) (*featuredById_)[player.UserId] = player;
  }
  return *featuredById_;
}

bool TombolaMatch::IsGoldenNumber(int cardIdx, int cellIdx) const {
  if (golden.Count() != cards.Count()) return false;
  // Card 1, cell 2 gives 1 * 15 + 2 = 17. The check below covers the whole list and not the one
  // card, so cellIdx must stay within 0 to 14: 15 on card 0 would read card 1's first cell.
  const int index = cardIdx * kCardSize + cellIdx;
  return index >= 0 && index < golden.Count() && golden[index] == 1;
}

void TombolaStatus::Fields(Archive& field) {
  field("played", played);
  field("golden", golden);
}

void TombolaJoinResponse::Fields(Archive& field) {
  KorvexDeltaServerResponse::Fields(field);
  field("matchData", matchData);
}

void StartTime::Fields(Archive& field) { field("startTimeAt", startTimeAt); }

int TombolaCard::GetMaxMarkByRow() const {
  // With 0 or 1 marks in all, the best row holds exactly that many, so the boxes need no scan.
  // From 2 on the split matters: 5 marks spread 2, 3 and 0 give 3.
  if (totalMarked < 2) return totalMarked;
  int most = 0;
  for (int row = 0; row < 3; ++row) {
    const int marked =
        boxes.Count([&](const TombolaBox& box) { return box.row == row && box.marked; });
    most = std::max(most, marked);
  }
  return most;
}

void Tombola_JoinResponse::Fields(Archive& field) {
  field("UserDelta", UserDelta);
  field("start", start);
  field("challengeId", challengeId);
}

void Tombola_Join::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("quantity", quantity);
  field("cardType", cardType);
  field("challengeId", challengeId);
}

void Tombola_ConfirmMatch::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("challengeId", challengeId);
}

void UnredeemedDraw::Fields(Archive& field) {
  field("startTime", startTime);
  field("coins", coins);
  field("tokens", tokens);
  field("xp", xp);
  field("golden", golden);
}

void TombolaSeat::Fields(Archive& field) {
  field("startTime", startTime);
  field("cardType", cardType);
  field("quantity", quantity);
}

void Tombola_GetStatusResponse::Fields(Archive& field) {
  field("played", played);
  field("golden", golden);
  field("unredeemed", unredeemed);
  field("seat", seat);
}

}  // namespace tresk::tombola
