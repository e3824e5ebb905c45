#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "navigation/authorities/authority.h"
#include "navigation/authorities/authority_runner.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "navigation/suppliers.h"
#include "platform/base/culture.h"
#include "platform/base/format.h"
#include "platform/engine/application/app_builder.h"
#include "tombola/draw/tombola_recover_rewards.h"
#include "tombola/draw/tombola_screens.h"
#include "ui/kit/kit.h"

namespace tresk::tombola {
namespace {

/// Offers the winnings of a failed redeem at the home entries, while the time limit lasts; a draw
/// that won nothing is redeemed without a popup.
class TombolaRecoverRewardsAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  float Priority() const override { return 960; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner& runner) override {
    using navigation::AuthorityDirective;
    const auto manager = ServiceLocator::TombolaRecoverRewardsManager();
    if (!manager || !navigation::FirstTimeFlowCompleted()) return AuthorityDirective::Continue;
    if (!manager->HasReward()) {
      // The winnings of a draw whose answer was lost are known to the server alone. Home's moment
      // is kept while it is asked, so that the popup is home's own, whose close offers the moment
      // again; it is handed on when there is nothing to offer.
      if (!manager->AsksServer()) return AuthorityDirective::Continue;
      runner.HoldPassUntil(manager->AskServer());
      return AuthorityDirective::Break;
    }
    if (manager->TooLateToRedeem()) {
      manager->ResetRewards();
      return AuthorityDirective::Continue;
    }
    return manager->Offer() ? AuthorityDirective::Break : AuthorityDirective::Continue;
  }

 protected:
  List<std::string> RelatedPanelNames() const override {
    return {std::string(TombolaRecoverRewardsManager::kPopup)};
  }
};

class TombolaRecoverRewardsPopupFiller : public Component {
 public:
  struct Row {
    Node container;
    Handle<Text> value;
  };
  Row coins, tokens, xp, golden;
  /// Shows the redeem's wait.
  Node okButton;

  void Fill() {
    const auto manager = ServiceLocator::TombolaRecoverRewardsManager();
    if (!manager) return;
    Show(coins, manager->GetRewardCoins());
    Show(tokens, manager->GetRewardTokens());
    Show(xp, manager->GetRewardXp());
    Show(golden, manager->GetRewardGolden());
  }

  void OnClick_Ok() { Redeem().Forget(); }

 private:
  static void Show(Row& row, int amount) {
    row.container.SetActive(amount >= 1);
    if (amount >= 1 && row.value) row.value->SetText(Format(Culture::Current(), "{0:n0}", amount));
  }

  Task<> Redeem() {
    const auto manager = ServiceLocator::TombolaRecoverRewardsManager();
    if (!manager || !manager->HasReward()) co_return;
    bool redeemed = false;
    {
      // The wait shows on the button, clear of the popup's words and prizes.
      const auto cover = LoadingCover::On(okButton);
      redeemed = co_await manager->RedeemLeftoverPrize();
    }
    if (!redeemed) kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE");
    co_await navigation::CloseItsPanel(*this);
  }
};

void BuildRecoverPopup(Node popup) {
  auto& filler = navigation::AddFiller<TombolaRecoverRewardsPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Tombola_RecoverTitle"});
  kit::Body(card, "Message", "Tombola_RecoverMessage");
  const auto prizes = kit::Row(card, "Prizes", {.even = true});
  const auto row = [&](std::string name, std::string icon) {
    const auto tile = kit::PrizeTile(prizes, std::move(name), {.icon = std::move(icon)});
    return TombolaRecoverRewardsPopupFiller::Row{.container = tile.node, .value = tile};
  };
  filler.coins = row("Coins", "coins");
  filler.tokens = row("Tokens", "tokens");
  filler.xp = row("Xp", "xp");
  filler.golden = row("Golden", "star");
  const auto ok = kit::Button(card, "Ok",
                              {.label = "Tombola_RecoverOk",
                               .onClick = {filler, &TombolaRecoverRewardsPopupFiller::OnClick_Ok}});
  kit::WaitsOn(ok);
  filler.okButton = ok.node;
}

/// Told when a draw's redeem failed: its winnings are kept for the next visit home.
void BuildCannotRedeemPopup(Node popup) {
  const auto card = kit::PopupCard(popup, {.title = "Tombola_CannotRedeemTitle", .closable = true});
  kit::Body(card, "Message", "Tombola_CannotRedeemMessage");
  kit::Button(
      card, "Ok",
      {.label = "Tombola_CannotRedeemOk", .onClick = navigation::Opens(std::string(kJoinPanel))});
}

}  // namespace

void InstallRecovery(AppBuilder& app) {
  ServiceLocator::AddAsset<TombolaRecoverRewardsManager>(app);
  navigation::AddAuthority<TombolaRecoverRewardsAuthority>(app);
  navigation::AddPopup(app, std::string(TombolaRecoverRewardsManager::kPopup), BuildRecoverPopup);
  navigation::AddPopup(app, std::string(kCannotRedeemPopup), BuildCannotRedeemPopup);
}

}  // namespace tresk::tombola
