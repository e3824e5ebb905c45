/*
 * Fills the end screen from the `TombolaContext` of a finished draw. `TombolaEndGameFiller::Fill`
 * drives the rest: it sets the row of each prize won, sums the totals by currency, then passes the
 * same context to the golden slider and the scrolling list. Prize rows and totals share
 * `PaidAmounts`, so both show amounts rounded in the same way. A prize with a multiplier of zero
 * or less counts as not won and is passed over. The list stores what it shows and reloads later,
 * in `LateUpdate`.
 */
#include "tombola/draw/tombola_end_game.h"

#include <algorithm>

#include "data/currency/currency.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/base/culture.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "tombola/draw/tombola_card.h"
#include "tombola/draw/tombola_screens.h"
#include "ui/counters/slider_value_animator.h"
#include "ui/effects/particles_controller.h"
#include "ui/kit/pictures.h"

namespace tresk::tombola {
namespace {

SimpleLogger& Log() { return *ServiceLocator::Log(); }

std::string SharedText(const TombolaPrize& prize) {
  return Format(Localization::TextOr("Tombola_SharedPrize", "Condiviso tra {0}"),
                prize.winners.Count());
}

// Null means that the currency is not among the amounts, which callers take as the sign to hide
// its panel. The pointer is good only while the list stays unchanged.
const data::Currency* AmountOf(const List<data::Currency>& amounts, data::CurrencyType type) {
  for (const auto& amount : amounts) {
    if (amount.type == type) return &amount;
  }
  return nullptr;
}

// Types other than tokens and experience get the coin's icon.
std::string_view IconOf(data::CurrencyType type) {
  if (type == data::CurrencyType::Tokens) return "token";
  if (type == data::CurrencyType::XP) return "xp";
  return "coin";
}

void ShowAmount(const TombolaCurrencyPanel& panel, int64_t value) {
  // Digits are grouped as the player's culture does it: 12500 reads 12,500 or 12.500.
  if (panel.amount) panel.amount->SetText(Format(Culture::Current(), "{0:n0}", value));
  panel.node.SetActive(true);
}

}  // namespace

// Applies the player's multiplier to each amount and rounds it: 0.25 of 15 coins is 3.75 and
// becomes 4. A currency appears at most once in the result, which is what lets `AmountOf` stop at
// the first match.
List<data::Currency> PaidAmounts(const TombolaPrize& prize) {
  List<data::Currency> amounts;
  for (const auto& each : prize.prizes) {
    const std::string type = Replace(each.type, "currency.", "");
    data::Currency amount(type, RoundToInt64(static_cast<double>(prize.multiplier) * each.value));
    Log().Debug("Prize is {0} with amount {1}", type, amount.value);
    const auto same = amounts.FindIndex([&](const auto& kept) { return kept.type == amount.type; });
    if (same >= 0) {
      amounts[same] = amount;
    } else {
      amounts.Add(amount);
    }
  }
  return amounts;
}

// A prize kind.

void TombolaEndgamePrizeFiller::SetPrizeActive(bool active) {
  if (winned) winned.SetActive(active);
  if (notwinned) notwinned.SetActive(!active);
}

// Fills in amounts but does not choose between the won and not won nodes; the caller does that
// with `SetPrizeActive`.
void TombolaEndgamePrizeFiller::Fill(const TombolaPrize& prize) {
  Log().Debug("Filling with {0}", prize.name);
  const auto amounts = PaidAmounts(prize);
  Log().Debug("Currencies size: {0} Last: {1}", amounts.Count(),
              amounts.IsEmpty() ? 0 : amounts.Last().value);
  for (const TombolaCurrencyPanel& panel : currencyPanels) {
    // Here a panel belongs to a fixed currency and looks up its amount; the panels of the
    // scrolling list take amounts by position instead.
    const auto* amount = AmountOf(amounts, panel.type);
    if (!amount) {
      panel.node.SetActive(false);
      continue;
    }
    Log().Debug("Activating panel {0} for prize multiplier: {1}",
                data::CurrencyConversion::GetInventoryKey(panel.type), prize.multiplier);
    const bool shared = prize.winners.Count() > 1;
    if (sharedPrizeNotification) sharedPrizeNotification.SetActive(shared);
    if (sharedPrizeLabel) {
      sharedPrizeLabel->GetNode().SetActive(shared);
      sharedPrizeLabel->SetText(shared ? SharedText(prize) : std::string());
    }
    ShowAmount(panel, amount->value);
  }
}

// The golden numbers.

void TombolaEndGameGoldenSliderFiller::Fill(const Ref<TombolaContext>& context) {
  if (!context || !slider || !slider->slider) return;
  const auto status = Shared<TombolaJoinContextProvider>().cachedContext;
  // The context may have been made before the configuration arrived, so the join screen's cached
  // one stands in for it.
  const auto config = context->config ? context->config : (status ? status->config : nullptr);
  // At least 1, so that the bar's range is never empty, even without a configuration.
  const int target = config ? std::max(config->goldenNumbers.target, 1) : 1;
  const int held = status ? status->golden : 0;
  const int gained = context->tombola.match.totalGolden;
  auto& bar = *slider->slider;
  bar.SetRange(0, static_cast<float>(target));
  bar.SetValue(static_cast<float>(held + gained));
  // The bar already stands at its final value, so listeners are told the old count here and start
  // from it before the animation runs.
  bar.onValueChanged.Raise(static_cast<float>(held));
  // The label stops at the target though the slider gets the full sum: 46 held and 7 gained with a
  // target of 50 reads "50/50", while the slider is sent from 46 to 53.
  if (label) label->SetText(Format("{0}/{1}", std::min(held + gained, target), target));
  slider->AnimateSlider(static_cast<float>(held), static_cast<float>(held + gained));
}

// The list of prizes won.

void TombolaEndGamePrizeScrollElement::Fill(const TombolaPrize& prize) {
  if (prizeName) prizeName->SetText(PrizeName(prize.name));
  const bool shared = prize.winners.Count() > 1;
  // Switched off as well as on, so that a cell filled before with another prize shows nothing left
  // over from it.
  if (sharedNotification) sharedNotification.SetActive(shared);
  if (sharedLabel && shared) sharedLabel->SetText(SharedText(prize));
  const bool golden = prize.name == TombolaEndGamePrizesScroller::kGoldenNumbers;
  if (goldenContainer) goldenContainer.SetActive(golden);
  // For this entry `target` carries the count of golden numbers, put there by the scroller's
  // `Fill`.
  if (goldenValue && golden)
    goldenValue->SetText(Format(Culture::Current(), "{0:n0}", prize.target));
  for (int i = 0; i < currencyPanels.Count(); ++i) {
    auto& panel = currencyPanels[i];
    // Amount 0 goes to panel 0 and so on, and panels beyond the prize's amounts are hidden. The
    // golden entry has no amounts, so it hides them all.
    const bool shown = i < prize.prizes.Count();
    panel.node.SetActive(shown);
    if (!shown) continue;
    const data::Currency amount(
        Replace(prize.prizes[i].type, "currency.", ""),
        RoundToInt64(static_cast<double>(prize.multiplier) * prize.prizes[i].value));
    // The panel takes on the amount's currency, as the same panel may show coins for one prize and
    // tokens for the next.
    panel.type = amount.type;
    if (panel.icon) panel.icon->SetSprite(kit::SpriteNamed(IconOf(amount.type)));
    ShowAmount(panel, amount.value);
  }
}

void TombolaEndGamePrizesScroller::Fill(const Ref<TombolaContext>& context) {
  prizes.Clear();
  if (context) {
    const auto& match = context->tombola.match;
    if (match.totalGolden >= 1) {
      // The golden numbers are listed as a made-up prize placed first: no amounts, and the count
      // in `target`.
      prizes.Add(
          {.name = std::string(kGoldenNumbers), .multiplier = 1, .target = match.totalGolden});
    }
    for (const auto& prize : match.prizes) {
      if (prize.multiplier > 0) prizes.Add(prize);
    }
  }
  // A null context ends here as well, with an empty list and the node for nothing won.
  if (nothingWon) nothingWon.SetActive(prizes.IsEmpty());
  if (scroller) scroller->GetNode().SetActive(!prizes.IsEmpty());
  dirty = true;
}

void TombolaEndGamePrizesScroller::LateUpdate() {
  if (!dirty || !scroller) return;
  // Cleared before the reload, so a `Fill` made during it would ask for another. While there is no
  // scroller the flag stays set and the reload waits.
  dirty = false;
  scroller->ReloadData(0);
}

Handle<ListCell> TombolaEndGamePrizesScroller::GetCellView(ListView& list, int dataIndex) {
  const auto cell = list.GetCellView<TombolaEndGamePrizeScrollElement>(cellTemplate);
  // An index outside the list still returns the cell, but unfilled.
  if (cell && dataIndex >= 0 && dataIndex < prizes.Count()) cell->Fill(prizes[dataIndex]);
  return cell;
}

// The end.

void TombolaEndGameFiller::Fill(Ref<TombolaContext> context) {
  if (!context) return;
  const auto& match = context->tombola.match;
  Log().Debug("PRIZES: {0}", match.prizes.Count());
  // Every row starts as not won, so those without a matching prize below are left in that state.
  for (const auto& row : prizeFillers) row->SetPrizeActive(false);
  List<data::Currency> totals;
  for (const TombolaPrize& prize : match.prizes) {
    if (prize.multiplier <= 0) continue;
    for (const auto& row : prizeFillers) {
      if (row->prizeName != prize.name) continue;
      row->Fill(prize);
      row->SetPrizeActive(true);
      break;
    }
    for (const auto& amount : PaidAmounts(prize)) {
      const auto same =
          totals.FindIndex([&](const auto& kept) { return kept.type == amount.type; });
      if (same >= 0) {
        // Adds amounts already rounded for each prize: two of 3.75 coins count as 4 each and total
        // 8, which agrees with the rows.
        totals[same].value += amount.value;
      } else {
        totals.Add(amount);
      }
    }
  }
  // Only the currencies that the player won show a total.
  for (const TombolaCurrencyPanel& panel : currencyPanels) {
    if (const auto* total = AmountOf(totals, panel.type)) {
      ShowAmount(panel, total->value);
    } else {
      panel.node.SetActive(false);
    }
  }
  if (goldenGained) goldenGained->SetText(Format("+{0:n0}", match.totalGolden));
  if (goldenSlider) goldenSlider->Fill(context);
  if (prizesScroller) prizesScroller->Fill(context);
}

// Does not depend on the result, as nothing here looks at the draw; without a particles controller
// it does nothing.
void TombolaEndGameFiller::Focus() {
  if (const auto confetti = ServiceLocator::ParticlesController()) confetti->LaunchConfetti();
}

}  // namespace tresk::tombola
