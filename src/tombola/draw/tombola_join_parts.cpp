/*
 * Fills the join and waiting screens from the remote configuration, the player's inventory and the
 * store. The countdown and the card boxes ask for the configuration asynchronously and finish in
 * its callback, so the parts that depend on it change only once it has arrived. A card box also
 * sets its own countdown going, and that countdown calls `SetTimer` again each time it ends. The
 * golden numbers' panel and the sack work at once, from their arguments and from random numbers.
 */
#include "tombola/draw/tombola_join_parts.h"

#include "data/config/tresk_config.h"
#include "data/currency/currency.h"
#include "data/services/inventory.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/services.h"
#include "foundation/time/now_provider.h"
#include "platform/base/culture.h"
#include "platform/base/format.h"
#include "platform/base/random.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "store/catalogue/tresk_korvex_purchasing_service.h"
#include "store/entry/purchasable_instance_extensions.h"
#include "store/purchasing/korvex_iap_utils.h"
#include "tombola/draw/tombola_controller.h"
#include "ui/kit/pictures.h"
#include "ui/time/timer_controller.h"

namespace tresk::tombola {
namespace {

// Counts as 0 while no inventory is registered, so a box can be filled before then.
int64_t Held(data::CurrencyType type) {
  const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>();
  return inventory ? inventory->GetCurrency(data::CurrencyConversion::GetInventoryKey(type)) : 0;
}

// Every type other than tokens and XP gets the coin.
std::string_view IconOf(data::CurrencyType type) {
  if (type == data::CurrencyType::Tokens) return "token";
  if (type == data::CurrencyType::XP) return "xp";
  return "coin";
}

}  // namespace

// The countdown.

void TombolaNextMatchTimer::OnEnable() {
  // The end of one countdown starts the next through this subscription, which lasts only while the
  // component is enabled.
  if (nextMatchTimer) nextMatchTimer->OnEndTimer.Subscribe(this, &TombolaNextMatchTimer::SetTimer);
  SetTimer();
}

void TombolaNextMatchTimer::OnDisable() {
  if (nextMatchTimer) nextMatchTimer->OnEndTimer.Unsubscribe(this);
}

void TombolaNextMatchTimer::SetTimer() {
  data::RemoteConfig()->TombolaConfig().Then(this, [this](Ref<data::KorvexTombolaConfig> config) {
    // A frequency below one second gives no next start to count to, so the countdown is left as it
    // was. The handle is tested here, inside the callback, since the answer may come later than
    // the call.
    if (!config || config->matchFrequencySeconds < 1 || !nextMatchTimer) return;
    nextMatchTimer->Initialize(GetNextStartMatch(*config, TrustedUtcNow()));
    nextMatchTimer->StartTimer();
  });
}

// A card type's box.

/// What a pack of `cardType` costs, as the store shows it: the price of its product, else the
/// amount of its virtual cost; empty while the store knows none.
std::string PackPrice(const std::string& cardType) {
  const auto purchasing = store::Purchasing();
  auto purchasable = purchasing ? purchasing->GetPurchasableCached(cardType)
                                : Optional<store::PurchasableInstance>();
  // Past this line `purchasing` cannot be null, because without it the optional is empty.
  if (!purchasable) return {};
  if (const auto product = purchasing->GetProductInfo(*purchasable)) {
    return store::ProductMetadataExtensions::GetFormattedPriceString(*product);
  }
  const auto costs = store::PurchasableInstanceExtensions::GetPaymentCurrencies(*purchasable);
  // Only the first cost is shown, even where a pack has several.
  return costs.Count() > 0 ? Format(Culture::Current(), "{0:n0}", costs[0].value) : std::string();
}

void TombolaJoinCardFiller::Fill() {
  // The price does not need the configuration, so it is written without waiting for it.
  if (priceText) priceText->SetText(PackPrice(cardType));
  data::RemoteConfig()->TombolaConfig().Then(this, [this](Ref<data::KorvexTombolaConfig> config) {
    if (!config) return;
    // Read inside the callback, so the balance is the one held when the configuration arrives, not
    // when `Fill` was called.
    const int64_t held = Held(cardCurrency);
    if (maxPrizeText) {
      maxPrizeText->SetText(Format(Localization::TextOr("Tombola_MaxPrize", "Premio massimo {0}"),
                                   Localization::TextOr(cardType, cardType)));
    }
    // A seat already held lets the player in with no cards left, so a balance of 0 does not lock
    // them out of their draw.
    const bool seated = Shared<TombolaController>().HoldsSeat(cardType);
    if (playNowButton) playNowButton->SetInteractable(held > 0 || seated);
    if (currentCards) currentCards->SetText(Format(Culture::Current(), "{0:n0}", held));
    if (timer) timer->SetTimer();
    const auto user = data::CurrentUser();
    // Without a user the prizes of league 0 are shown.
    const int league = user ? user->League().CurrentLeague() : 0;
    const auto prize = config->GetPrizesForLeague(cardType, "tombola", league);
    for (int i = 0; i < currencyPanels.Count(); ++i) {
      const auto& panel = currencyPanels[i];
      // Panels without an amount are hidden: with three panels and two amounts the third goes.
      // Amounts beyond the last panel are not shown.
      panel.node.SetActive(i < prize.Count());
      if (i >= prize.Count()) continue;
      if (panel.amount) panel.amount->SetText(Format(Culture::Current(), "{0:n0}", prize[i].value));
      if (panel.icon) panel.icon->SetSprite(kit::SpriteNamed(IconOf(prize[i].type)));
    }
  });
}

// The golden numbers.

void GoldenNumbersJoinPanelFiller::FIll(int maxValue, int currValue) {
  // Progress and chest exclude each other: at 7 of 10 the slider and "7/10" show, while at 10 or
  // more they hide and the redeem area takes over.
  const bool reached = currValue >= maxValue;
  if (missionSlider) {
    // The upper end is at least 1, so a target of 0 does not give the slider an empty range.
    missionSlider->SetRange(0, static_cast<float>(std::max(maxValue, 1)));
    missionSlider->SetValueWithoutNotify(static_cast<float>(currValue));
    missionSlider->GetNode().SetActive(!reached);
  }
  if (missionLabel) {
    missionLabel->SetText(Format("{0}/{1}", std::min(currValue, maxValue), maxValue));
    missionLabel->GetNode().SetActive(!reached);
  }
  if (landMissionCounter) landMissionCounter->GetNode().SetActive(!reached);
  if (redeemArea) redeemArea.SetActive(reached);
  // Listeners are told by hand, once, after range, labels and visibility are all set, and even if
  // the value did not change. They get the count itself, uncapped: 12 of 10 is raised as 12.
  if (missionSlider) missionSlider->onValueChanged.Raise(static_cast<float>(currValue));
}

// The sack.

void TombolaVelvetAnimatorController::SetRandomBall() {
  auto& random = Random::Shared();
  // The speed lies between 0.75 and 1 times the normal one: a random 0.4 gives 0.85.
  if (animator) animator->SetFloat("SpeedMultiplier", 0.75F + 0.25F * random.NextFloat());
  if (ballLabel) ballLabel->SetText(ToText(random.Next(1, 91)));
}

}  // namespace tresk::tombola
