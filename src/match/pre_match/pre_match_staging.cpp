/*
 * Plays the opening of a match, then unlocks its cards. Stakes fly to the middle and on to the
 * jackpot; a weighted table loops its reel, stops it on the drawn multiplier and sends the coins
 * on from there. `preMatchPhase` decides where a container is placed, so it is set before the
 * placement, and the placement comes before the trigger. Coins that land call
 * `ShowPiggyAnimation`, which leads to `AfterPreMatchAnimations`.
 */
#include "match/pre_match/pre_match_staging.h"

#include "match/pre_match/game_jackpot_spin_controller.h"
#include "match/rooms/i_current_room.h"
#include "match/table/table_slots.h"
#include "platform/base/delay.h"
#include "platform/base/numbers.h"

namespace tresk::match {
namespace {

using Phase = PreMatchAnimation::Phase;

/// In the world, where the stakes meet.
constexpr Vector2 kCenter{0, 100};

bool HasStake(const data::TableConfig& table) {
  return table.playMode == data::PlayMode::Multiplayer && !table.free && table.bet.value >= 1 &&
         table.material != data::TableConfig::MATERIAL_TABLE_0;
}

}  // namespace

const Static<double> PreMatchStaging::chosenBetMulti;

void PreMatchStaging::Inject(Container& container) { container.Fill(room); }

data::TableConfig& PreMatchStaging::Table() const { return *room->Table(); }

void PreMatchStaging::PreMatchAnimations() {
  preMatchPhase = Phase::None;
  if (!HasStake(Table())) return unlockCards();
  StartRoutine(SendCoinsToCenter());
}

Routine PreMatchStaging::SendCoinsToCenter() {
  co_await Delay(1);
  preMatchPhase = Phase::ToCenter;
  UpdatePreMatchContainers();
  for (const Node& coins : currenciesContainers) coins.Get<Animator>()->SetTrigger("ToCenter");
}

void PreMatchStaging::StartSpinAnimation() {
  const WeightedList<double> multipliers =
      Table().betWinMultipliersWeighted.ValueOr(WeightedList<double>());
  List<int64_t> prizes;
  // A bet of 100 with multipliers 2 and 5 puts 200 and 500 on the reel.
  for (int i = 0; i < multipliers.Count(); ++i)
    prizes.Add(PrizeFor(multipliers.GetValueAt(i).Value));
  // `StartLoop` reads the first prize, so the list must have one even without weights.
  if (prizes.IsEmpty()) prizes.Add(PrizeFor(Table().betWinMultiplier));
  jackpotController->StartLoop(prizes);
}

Promise<> PreMatchStaging::EndSpinAnimation() {
  co_await jackpotController->EndLoop(PrizeFor(*chosenBetMulti));
  preMatchPhase = Phase::ToJackpot;
  UpdatePreMatchContainer(0, jackpotCurrencyContainer);
  jackpotCurrencyContainer.Get<Animator>()->SetTrigger("ToJackpot");
}

void PreMatchStaging::UpdatePreMatchContainers() {
  for (int i = 0; i < currenciesContainers.Count(); ++i) {
    UpdatePreMatchContainer(i, currenciesContainers[i]);
  }
}

void PreMatchStaging::UpdatePreMatchContainer(int i, const Node& cc) {
  // A change of the rect may come at any time, and with no flight under way there is nothing to
  // place.
  if (preMatchPhase == Phase::None) return;
  // With two seat pictures, containers 0 and 1 show and the rest are switched off.
  cc.SetActive(i < seatPictures.Count());
  if (!cc.ActiveSelf()) return;
  const Node source = preMatchPhase == Phase::ToCenter ? seatPictures[i] : jackpotIcon;
  const Vector2 point = source.WorldRect().Center();
  cc.SetPivot({0, 0});
  cc.SetPosition({point.x, point.y, cc.Position().z});
  // The size is really the offset along which the coins fly, so it may be negative: unscaled, a
  // source at (300, 500) gives (-300, -400).
  cc.SetSizeDelta(cc.WorldToLocal(kCenter));
}

void PreMatchStaging::ShowPiggyAnimation() {
  // Several stakes land, and the first to do so carries the match on.
  if (std::exchange(piggyIsFilling, true)) return;
  Node top = GetNode();
  while (top.Parent()) top = top.Parent();
  if (const auto piggy = top.GetInChildren<ITablePiggy>()) {
    // The match goes on at once; the button shows the amounts that include this match after.
    piggy->Animate().Then(piggy, [piggy] { piggy->SetPiggy().Forget(); }).Forget();
  }
  AfterPreMatchAnimations();
}

void PreMatchStaging::AfterPreMatchAnimations() {
  // `ShowDrawnJackpot` sets this flag too, so coins that land after it no longer unlock the cards.
  if (std::exchange(preMatchDone, true)) return;
  OnPreMatchDone.RaiseGuarded();
  // The moves go in before the cards unlock, so that the player meets the table as it stands.
  catchUp();
  unlockCards();
  if (!Table().IsWeighted()) return;
  ShowDrawnJackpot();
  jackpotController->Show(false);
}

void PreMatchStaging::ShowDrawnJackpot() {
  if (!Table().IsWeighted()) return;
  preMatchDone = true;
  const data::Currency jackpot(Table().bet.type, PrizeFor(*chosenBetMulti));
  Table().SetJackpot(jackpot);
  OnJackpotDrawn.RaiseGuarded(jackpot);
}

int64_t PreMatchStaging::PrizeFor(double multiplier) const {
  // A product too large for the type stops at its limit instead of overflowing.
  return SaturateToInt<int64_t>(static_cast<double>(Table().bet.value) * multiplier);
}

}  // namespace tresk::match
