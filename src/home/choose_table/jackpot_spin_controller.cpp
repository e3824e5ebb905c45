/*
 * Works out the prizes of a weighted table and loops them on the reel after a delay, once prizes,
 * a value to settle on and the reel are there, whether Init or OnEnable comes first.
 */
#include "home/choose_table/jackpot_spin_controller.h"

#include "match/reel/tresk_spin_prize.h"
#include "platform/base/saturate.h"

namespace tresk::home {

List<int64_t> ChooseTableJackpotSpinController::PrizesOf(const data::TableConfig& table,
                                                         bool locked) {
  List<int64_t> prizes;
  const auto& multipliers = table.betWinMultipliersWeighted;
  for (int i = 0; multipliers && i < multipliers->Count(); ++i) {
    // A bet of 1000 with a multiplier of 3 gives 3000; a product too large for int64_t stops at
    // its limit.
    const double prize = multipliers->GetValueAt(i).Value * static_cast<double>(table.bet.value);
    prizes.Add(locked ? kHiddenPrize : SaturateToInt<int64_t>(prize));
  }
  return prizes;
}

void ChooseTableJackpotSpinController::Init(List<int64_t> p, int64_t s) {
  prizes = std::move(p);
  selected = s;
  Run();
}

void ChooseTableJackpotSpinController::Run() {
  if (!prizes.IsEmpty() && selected != 0 && spin) StartLoop().Forget();
}

Task<> ChooseTableJackpotSpinController::StartLoop() {
  co_await Delay(showSpinDelay);
  if (spin) spin->StartLoopPlayNowAnimation(prizes, selected);
}

void ChooseTableJackpotSpinController::Stop() {
  if (spin) spin->EndLoopPlayNowAnimation();
}

}  // namespace tresk::home
