#include "club_wars/medieval_war/medieval_war_store.h"

#include "club_wars/medieval_war/medieval_war_controller.h"
#include "club_wars/medieval_war/screens/medieval_war_dragon.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/format.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "store/catalogue/price_labels.h"
#include "store/catalogue/tresk_korvex_purchasing_service.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "store/entry/out_of_store_iap_manager.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "ui/kit/labels.h"

namespace tresk::club_wars {
namespace {

int MaxBombs() {
  const auto config = CurrentMedievalWarConfig();
  return config ? config->warBombMaxQuantity : 0;
}

}  // namespace

int BombBalance() {
  const auto user = data::CurrentUser();
  const auto config = CurrentMedievalWarConfig();
  if (!user) return 0;
  return static_cast<int>(user->GetCurrency(config ? config->virtualGoodCurrency : "warbomb"));
}

std::string BombCounter() { return BombCounter(BombBalance()); }

std::string BombCounter(int64_t bombs) {
  return Format(Localization::TextOr("MedievalWar_BombCounter", "{0}/{1}"), bombs, MaxBombs());
}

void MedievalWarStorePanelFiller::Fill() {
  // A visit of its own: the last one's pack has come, or failed.
  buying_ = Shared<MedievalWarController>().BombPackOnItsWay();
  const int bombs = BombBalance();
  const int most = MaxBombs();
  myWarBombs->SetText(BombCounter());
  if (limitInfoMessage) {
    limitInfoMessage->SetText(
        Format(Localization::TextOr(
                   "MedievalWar_Store_LimitInfo",
                   "Ricorda, non puoi accumulare più munizioni del massimo consentito ({0})"),
               most));
  }
  limitReachedMessage->GetNode().SetActive(bombs == most);
  FillPacks().Forget();
}

Task<> MedievalWarStorePanelFiller::FillPacks() {
  for (const auto& pack : packs) pack.spinner.SetActive(true);
  if (const auto manager = ServiceLocator::OutOfStoreIAPManager()) {
    co_await Settled(manager->GetStoreItems());
  }
  const auto config = CurrentMedievalWarConfig();
  if (!config) co_return;
  for (int i = 0; i < config->bombPacksPurchasingIds.Count() && i < packs.Count(); ++i) {
    auto& pack = packs[i];
    const std::string& id = config->bombPacksPurchasingIds[i];
    pack.priceSetter->Refresh(id).Forget();
    pack.quantitySetter->isKorvex = true;
    pack.quantitySetter->SetQuantity(id).Forget();
    pack.shortcode = id;
    pack.spinner.SetActive(false);
    // A pack that the store does not sell has no quantity or price, and nothing to buy.
    const auto purchasing = store::Purchasing();
    // Before the catalogue is in, the pack stays: its purchase tells the failure.
    const bool unsold =
        purchasing && purchasing->Ready() && !purchasing->GetPurchasableCached(id).HasValue();
    pack.spinner.Parent().SetActive(!unsold);
  }
}

void MedievalWarStorePanelFiller::PurchaseAt(int index) {
  if (index < packs.Count()) PurchasePack(packs[index]);
}

void MedievalWarStorePanelFiller::PurchasePack(const PackElement& pack) {
  // One pack a visit: a tap while it is on its way, or once it has come and the store is being
  // left, buys nothing more. A failed purchase lets the player try again.
  if (buying_ || Shared<MedievalWarController>().BombPackOnItsWay()) return;
  // At the limit itself a pack may still be bought.
  if (BombBalance() > MaxBombs()) {
    kit::ShowToast("MedievalWar_Store_PurchaseLimitExceed",
                   "Non puoi acquistare questo pacchetto perchè hai già il numero massimo di "
                   "bombe consentito");
    return;
  }
  if (pack.shortcode.empty()) return;
  buying_ = true;
  Buy(pack.shortcode).Forget();
}

Task<> MedievalWarStorePanelFiller::Buy(std::string shortcode) {
  const int before = BombBalance();
  const auto navigator = ServiceLocator::Navigator();
  const bool fromOverlay = navigator->WasVisited("MedievalWarMatchStartOverlay", 1);
  // The hill celebrates a pack bought over it. One bought for the pirate war, which sells its
  // bombs here too, is not celebrated on the hill's next visit, days later maybe.
  const bool overTheHill = navigator->WasVisited(kMedievalWarPanel, 1) ||
                           navigator->WasVisited(kMedievalWarDragonAttackPopup, 1);
  auto& controller = Shared<MedievalWarController>();
  const auto bought = co_await Settled(controller.PurchaseBombPack(shortcode));
  if (!bought) {
    buying_ = false;
    store::LogPurchaseFailure(bought.Error());
    // A refusal that the store has told the player of, as what is lacking, needs no other word.
    if (!bought.Error().As<store::PurchaseFailedError>()) {
      kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE...");
    }
    co_return;
  }
  if (!fromOverlay && !overTheHill) controller.lastBombPurchased = 0;
  if (fromOverlay) {
    const int gained = controller.lastBombPurchased.ValueOr(0);
    if (const auto gains = ServiceLocator::CurrencyGainedAnimationsController()) {
      gains->Enqueue({.currency = data::CurrencyType::Bombs,
                      .oldValue = before,
                      .newValue = before + gained,
                      .source = GetNode(),
                      .forceAnimation = true});
    }
    controller.lastBombPurchased = 0;
  }
  co_await navigation::CloseItsPanel(*this);
}

}  // namespace tresk::club_wars
