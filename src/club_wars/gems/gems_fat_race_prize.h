#pragma once

#include "club_wars/fat_race/fat_race_records.h"
#include "foundation/preferences/persistent_property.h"
#include "navigation/authorities/authority.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Button;
class IOpenAppSignal;
}  // namespace tresk

namespace tresk::club_wars {

class GemsWalletExpansionFiller;

inline constexpr char kPopupGemsFatRacePrize[] = "PopupGemsFatRacePrize";

class GemUtilities {
 public:
  /// Whether any preview's prizes hold gems or a widening of their wallet.
  static bool AnyGems(const List<FatRacePrizePreview>& prizePreviews);
};

/// Tells the player once per visible race that the race can win gems, on entering home.
class GemsFatRacePrizeAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  void Inject(Container& container) override;
  void OnEnable() override;
  void OnDisable() override;
  float Priority() const override { return 965; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner& runner) override;

  /// When the popup was last opened.
  BetterPersistentDateTime lastOpened{"GemsAuthorityPrefsKey", "O", DateTime::MinValue()};
  Optional<List<FatRacePrizePreview>> previews;

 protected:
  List<std::string> RelatedPanelNames() const override { return {kPopupGemsFatRacePrize}; }

 private:
  Task<> CachePreviews();

  Handle<IOpenAppSignal> openAppSignal_;
  Subscription openApp_;
};

/// "PopupGemsFatRacePrize": the gems wallet before the race's first prize and after it.
class GemsFatRacePrizeFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void UpdateState(bool openedByAuthority);
  void Update() override;
  /// To the race; its button is shown only while the race is in its days, as the clock has them.
  void GoToRace();

  Node buttonGoToRace;
  Node containerPaper;
  Handle<GemsWalletExpansionFiller> gemsWalletExpansionBefore;
  Handle<GemsWalletExpansionFiller> gemsWalletExpansionAfter;
  int current = 0;
  int maximum = 0;

 private:
  /// Shows the button to the race while the race is in its days, and answers whether it is.
  bool ShowTheWayToTheRace();
  Task<> FillAfter();

  bool openedByAuthority_ = false;
};

/// Shows the rules' line on the race's gems once the race's prizes say so.
void ShowFatRacePrizeLine(Node line);
void BuildGemsFatRacePrizePopup(Node popup);

}  // namespace tresk::club_wars
