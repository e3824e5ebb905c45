#include "analytics/analytics_manager.h"
#include "data/config/tresk_config.h"
#include "data/prizes/extended_prize.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/base/json.h"
#include "store/prizes/chest/chest_panel.h"
#include "store/prizes/prize_tiles.h"
#include "tombola/draw/tombola_operations.h"
#include "tombola/draw/tombola_screens.h"

namespace tresk::tombola {
namespace {

constexpr float kGoldenRedeemSeconds = 10;

/// Lends the provider to the chest panel, which keeps what redeems it.
class GoldenChest : public RefCounted, public store::IChestRedeemable {
 public:
  Promise<List<Ref<data::IExtendedPrize>>> RedeemChest() override {
    return Shared<TombolaJoinContextProvider>().RedeemChest();
  }
  bool Redeemed() const override { return Shared<TombolaJoinContextProvider>().Redeemed(); }
};

/// The prizes that the server pays for the golden numbers, as it names them in its answer.
List<Ref<data::IExtendedPrize>> GoldenPrizes(const data::KorvexTombolaConfig& config) {
  Json prizes = Json::Array();
  for (const auto& amount : config.goldenNumbers.prizes) {
    prizes.Add(Json::Object({{"type", amount.Kind()}, {"value", amount.value}}));
  }
  return data::ReadPrizes(prizes);
}

}  // namespace

Promise<Ref<TombolaStatus>> TombolaJoinContextProvider::DoGetContext(Ref<navigation::NoArgs>) {
  return Promise<Ref<TombolaStatus>>(FetchStatus());
}

Task<Ref<TombolaStatus>> TombolaJoinContextProvider::FetchStatus() {
  auto status = co_await TombolaGetStatus();
  status->config = co_await data::RemoteConfig()->TombolaConfig();
  co_return status;
}

void TombolaJoinContextProvider::UpdateGoldenCount(int increment) {
  if (cachedContext) cachedContext->golden += increment;
}

bool TombolaJoinContextProvider::Redeemed() const {
  if (!cachedContext || !cachedContext->config) return true;
  return cachedContext->golden < cachedContext->config->goldenNumbers.target;
}

void TombolaJoinContextProvider::OnClickRedeem() {
  auto context = MakeRef<store::ChestPanelContext>(store::BuildPrizeChest, MakeRef<GoldenChest>());
  ServiceLocator::Navigator()->Open("ChestRedeemPanel", context).Forget();
}

Promise<List<Ref<data::IExtendedPrize>>> TombolaJoinContextProvider::RedeemChest() {
  return Promise<List<Ref<data::IExtendedPrize>>>(RedeemGolden());
}

Task<List<Ref<data::IExtendedPrize>>> TombolaJoinContextProvider::RedeemGolden() {
  const LoadingCover cover;
  const auto context = co_await GetTypedContext();
  if (!context) throw InvalidOperationError("No Tombola status context");
  const auto answer = co_await Settled(
      GoldenRewardRedeem().Timeout(Delay(TimeSpan::FromSeconds(kGoldenRedeemSeconds))));
  if (answer && answer.Value().Redeemed) {
    const auto paid = answer.Value();
    if (const auto analytics = ServiceLocator::Analytics())
      analytics->SendEvent_PrizeRedeem("tombola_goldennumbers", "tombola", paid.userTransaction);
    context->golden = 0;
    co_return data::ReadPrizes(paid.Data);
  }
  // Refused, or paid with an answer that did not come: the count is asked again before the chest
  // hears of the failure. Only the chest's payment takes it below the target, so the chest then
  // opens on the prizes that the server paid, rather than offer taps that it refuses.
  const auto status = co_await Settled(
      TombolaGetStatus().Timeout(Delay(TimeSpan::FromSeconds(kGoldenRedeemSeconds))));
  if (status) context->golden = status.Value()->golden;
  if (context->config && context->golden < context->config->goldenNumbers.target) {
    co_return GoldenPrizes(*context->config);
  }
  if (!answer) answer.Error().Throw();
  ServiceLocator::Log()->Warning("[Tombola] The golden numbers' chest was not redeemed");
  throw store::ChestNotRedeemedError();
}

}  // namespace tresk::tombola
