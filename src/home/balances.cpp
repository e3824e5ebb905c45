#include "home/balances.h"

#include "cloud/i_user_manager.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "ui/kit/kit.h"

namespace tresk::home {
namespace {

// TODO(store): replace this by the top bar's currency panels, which the gain animations fly to.
class Balances : public Component {
 public:
  void Update() override {
    const auto user = ServiceLocator::UserManager()->CurrentUser();
    coins->SetText(Format(Culture::Current(), "{0:n0}", user->Coins()));
    tokens->SetText(Format(Culture::Current(), "{0:n0}", user->Tokens()));
  }

  Handle<Text> coins;
  Handle<Text> tokens;
};

}  // namespace

void AddBalances(const Node& bar) {
  auto& balances = bar.Add<Balances>();
  balances.coins = kit::CurrencyChip(bar, "Coins", {.icon = "coin", .width = 190});
  balances.tokens = kit::CurrencyChip(bar, "Tokens", {.icon = "token", .width = 130});
}

}  // namespace tresk::home
