#pragma once

#include <string>

#include "cloud/records/piggy_records.h"
#include "navigation/legacy/animated_nav_panel.h"
#include "navigation/tutorials/actions.h"
#include "platform/base/enum_names.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/text/text.h"

namespace tresk::store {
class ProductOrVirtualGoodPurchaser;
class SingleItemPriceSetter;
}  // namespace tresk::store
namespace tresk::ftue {
class InteractiveTutorialController;
}

namespace tresk::monetization {

class PiggyConfigData;
class PiggyController;
class PiggyInfo;

inline constexpr char kPiggyBankPopup[] = "PiggyBankPopup";

/// "PiggyBankPopup": what one piggy holds and can hold, its price, and its breaking, by a purchase
/// or, where the scene offers it, by taps. Opened from the match table it only shows.
class PiggyBankPopup final : public navigation::AnimatedNavPanel {
 public:
  enum class State { Locked = 0, Purchasable = 1, Free = 2, Openable = 3, Opened = 4 };

  struct NavParams : RefCounted, navigation::INavigationParameters {
    std::string piggyId;
    /// In place of the piggy asset's big piggy.
    Template piggyTemplate;
    bool disabled = false;
    bool tutorial = false;
  };

  void Awake() override;
  Promise<> OnEnter() override;
  /// A tutorial that is still running ends with the popup, and its balloons go with it.
  Promise<> OnExit() override;
  void FillUI() override;
  Promise<> Purchase();
  void OpenForFree();
  void HitPiggy(Vector2 screenPoint);
  void Cancel();
  void OpenInfoPopup();
  void TestSetUI();
  /// Closes the popup, unless another screen is on its way.
  void GoBack();

  void SetState(const cloud::PiggyBank& pig, const PiggyConfigData& config);
  void SetFull(bool full);
  void HideUI();
  void InstantiatePiggy();

  State testState = State::Purchasable;
  int maxHits = 3;
  std::string defaultPiggyName = "default";
  std::string tutorialPriceKey = "Piggy_FTUE_TutorialStep3";

  Node spinner, touchText, savedText, collectedText, savedCoinsObj, savedTokensObj, piggyButton,
      hiddenCloseButton, purchaseButton, freeButton, infoButton, closeButton,
      maxCurrenciesContainer, nextLeagueFlag, fullPiggyText;
  Handle<Text> savedCoins, savedTokens, maxCoins, maxTokens, tutorialPiggyPriceLabel;
  Node piggyContainer;
  Handle<PiggyInfo> piggyInfoPanel;
  Handle<store::SingleItemPriceSetter> priceSetter;
  Handle<ftue::InteractiveTutorialController> tutorialController;

  Event<const cloud::PiggyBank&> piggyOpened;

  State currentState = State::Locked;
  int hits = 0;
  bool interactable = true;
  std::string currentPiggyId;
  Ref<PiggyConfigData> piggyConfigData;
  cloud::PiggyBank piggyBank;
  Handle<PiggyController> piggyController;

 private:
  Promise<> Enter();
  Promise<> Fill();
  Promise<> ShowRealPrice(std::string shortCode);
  Promise<> BreakAfterPurchase();
  Promise<> BreakAndOpen();
  Promise<> Hit(Vector2 screenPoint);
  Promise<> OpenCall();
  void ShowGains(const cloud::PiggyBank& piggy, int64_t coins, int64_t tokens);
  void OnPiggyOpened(const cloud::PiggyBank& piggy);

  Handle<store::ProductOrVirtualGoodPurchaser> purchaser_;
  Ref<NavParams> params_;
  /// Of the pending open call; the next one, or a cancel, takes another.
  int cancellation_ = 0;
};

TRESK_ENUM_NAMES(PiggyBankPopup::State, Locked, Purchasable, Free, Openable, Opened);

/// Opens the popup on the default piggy, in its tutorial.
class OpenPiggyTutorialAction : public SharedAsset, public navigation::IAction {
 public:
  void Execute() override;
};

void BuildPiggyBankPopup(Node popup);

}  // namespace tresk::monetization
