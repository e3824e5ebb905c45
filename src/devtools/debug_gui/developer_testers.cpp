/*
 * Plays made-up currency gains, opens popups by id and toggles the safe-area bars, for developers.
 * The coin, token and other currency buttons go through Test, which reads the current balance and
 * queues a gain on top of it, while the level-up test calls the controller directly. Services are
 * looked up at each call, and a missing gain controller or navigator turns the call into nothing.
 */
#include "devtools/debug_gui/developer_testers.h"

#include "cloud/i_user_manager.h"
#include "data/currency/currency_type.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "monetization/not_enough/not_enough_currency_popup.h"
#include "navigation/contexts/panel_context.h"
#include "navigation/legacy/page.h"
#include "navigation/navigator.h"
#include "platform/engine/services/localization.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "ui/currency_gain/currency_gained_animation.h"
#include "ui/screen/safe_area.h"

namespace tresk::devtools {
namespace {

using data::CurrencyType;

int64_t Balance(CurrencyType currency) {
  const auto users = ServiceLocator::UserManager();
  // Without a user manager the gain starts from 0, so the animation can still be tried.
  return users ? users->CurrentUser()->GetUserCurrency(currency).value : 0;
}

void Enqueue(ui::CurrencyGainedAnimationParams gain) {
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  if (gains) gains->Enqueue(std::move(gain));
}

}  // namespace

void DeveloperCGATester::Test(CurrencyType currency, int value) {
  const int64_t from = Balance(currency);
  // With a balance of 200 and a value of 50 this plays 200 to 250, and a second call plays the
  // same again unless the balance moved meanwhile. The sum is made in 64 bits because `from` is an
  // int64_t.
  Enqueue({.currency = currency, .oldValue = from, .newValue = from + value});
}

void DeveloperCGATester::TestCoins(int value) { Test(CurrencyType::Coins, value); }
void DeveloperCGATester::TestTokens(int value) { Test(CurrencyType::Tokens, value); }
void DeveloperCGATester::TestXP(int value) { Test(CurrencyType::XP, value); }
void DeveloperCGATester::TestGameTickets(int value) { Test(CurrencyType::GameTickets, value); }
void DeveloperCGATester::TestExtraTickets(int value) { Test(CurrencyType::ExtraTickets, value); }
void DeveloperCGATester::TestSpecialTickets(int value) {
  Test(CurrencyType::SpecialTickets, value);
}
void DeveloperCGATester::TestPickaxes(int value) { Test(CurrencyType::Pickaxe, value); }

void DeveloperCGATester::TestLevelUp() {
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  if (!gains) return;
  // An animation that never flies: only its parameters reach the listeners.
  const auto animation = MakeRef<ui::CurrencyGainedAnimation>();
  animation->SetParameters({.currency = CurrencyType::XP, .oldValue = 0, .newValue = 2000});
  gains->TargetReached(*animation);
}

// Queues five gains in one call with no wait between them. The first four start from real
// balances, while the resource gain has fixed ends and three ids.
void DeveloperCGATester::TestParallelAnimations() {
  Test(CurrencyType::Coins, 1500);
  Test(CurrencyType::Tokens, 15);
  Test(CurrencyType::XP, 75);
  Test(CurrencyType::GameTickets, 1);
  Enqueue({.currency = CurrencyType::TransResource,
           .oldValue = 200,
           .newValue = 250,
           .resourceIds = List<std::string>{"caffe", "rame", "pasta"}});
}

void DeveloperPopupTester::OpenPopup(const std::string& name) {
  if (name.empty()) return;
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator) return;
  if (name == monetization::kNotEnoughPopup) {
    // This popup is given its currency through a data object, wrapped because the navigator takes
    // navigation parameters.
    const auto data = MakeRef<monetization::NotEnoughCurrencyPopup::Data>(CurrencyType::Coins);
    navigator->Open(name, MakeRef<navigation::NavigationParametersWrapper>(data)).Forget();
  } else if (name == "FatRaceAuthorityPanel") {
    const std::string text =
        Localization::TextOr("FatRace_Authority_NotStarted_Team", kFatRaceFallback);
    navigator->Open(name, MakeRef<navigation::StringPanelContext>(text)).Forget();
  } else {
    // Any other id is opened without parameters, and the result is not waited for.
    navigator->Open(name).Forget();
  }
}

void SafeAreaOverlayTester::ShowOverlay(bool show) {
  // The bars and the controller are checked separately, so either one works without the other.
  if (overlay) overlay.SetActive(show);
  if (controller) controller->OverlayActive(show);
}

}  // namespace tresk::devtools
