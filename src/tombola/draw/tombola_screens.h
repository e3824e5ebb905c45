#pragma once

#include <string_view>

#include "data/currency/currency_type.h"
#include "events/seasonality/seasonality.h"
#include "navigation/contexts/caching_context_provider.h"
#include "store/prizes/chest/chest_panel.h"
#include "tombola/draw/tombola_records.h"

// The tombola's screens, by id, and the contexts that open them.
namespace tresk::tombola {

constexpr std::string_view kJoinPanel = "JoinTombolaPanel";
constexpr std::string_view kSelectQuantityPanel = "TombolaSelectCardQuantityPanel";
constexpr std::string_view kWaitingPanel = "WaitingTombolaPanel";
constexpr std::string_view kTombolaPanel = "TombolaPanel";
constexpr std::string_view kEndGamePanel = "TombolaEndGame";
constexpr std::string_view kCannotRedeemPopup = "TombolaCannotRedeemPopup";

struct TombolaSelectQuantityContext : RefCounted, navigation::IPanelContext {
  data::CurrencyType CardType = data::CurrencyType::TombolaFreeCards;
  int Quantity = 0;
  int MaxQuantity = 0;
};

struct TombolaWaitingContext : RefCounted, navigation::IPanelContext {
  data::CurrencyType CardType = data::CurrencyType::TombolaFreeCards;
  int Quantity = 0;
};

/// The join screen's status, kept until it is invalidated, which also redeems the golden
/// numbers' chest and chooses the season's skin of the tombola's screens:
/// `Shared<TombolaJoinContextProvider>()`.
class TombolaJoinContextProvider
    : public events::SeasonalityCachingPanelContextProvider<TombolaStatus>,
      public store::IChestRedeemable {
 public:
  static constexpr std::string_view kSeasonalEvent = "tombola";

  std::string SeasonalityEventName() const override { return std::string(kSeasonalEvent); }
  void Inject(Container&) override { cachedContext = nullptr; }
  void UpdateGoldenCount(int increment);
  void OnClickRedeem();
  Promise<List<Ref<data::IExtendedPrize>>> RedeemChest() override;
  /// True while nothing is left to redeem, by the target of the configuration that the status
  /// came with, which is the one that the screen shows.
  bool Redeemed() const override;

 protected:
  Promise<Ref<TombolaStatus>> DoGetContext(Ref<navigation::NoArgs>) override;

 private:
  Task<Ref<TombolaStatus>> FetchStatus();
  Task<List<Ref<data::IExtendedPrize>>> RedeemGolden();
};

}  // namespace tresk::tombola
