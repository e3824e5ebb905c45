#pragma once

#include <string>

#include "data/config/config_object.h"
#include "data/prizes/extended_prize.h"
#include "foundation/async/promise.h"
#include "foundation/services/loading_cover.h"
#include "navigation/contexts/panel_context.h"
#include "navigation/fillers/base_filler.h"
#include "navigation/navigation_args.h"
#include "platform/base/errors.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/text/text.h"

namespace tresk::store {

class ExtendedPrizeFiller;
class PrizeChest;

inline constexpr char kChestRedeemPanel[] = "ChestRedeemPanel";

/// A redeem that the server refused or that failed, whose cause the redeemer has logged: the panel
/// tells the player and only warns.
class ChestNotRedeemedError : public InvalidOperationError {
 public:
  ChestNotRedeemedError() : InvalidOperationError("Cannot Redeem") {}
};

/// What a feature that offers a chest does when the player opens it.
class IChestRedeemable {
 public:
  virtual ~IChestRedeemable() = default;
  /// Redeems on the server and yields the prizes won.
  virtual Promise<List<Ref<data::IExtendedPrize>>> RedeemChest() = 0;
  virtual bool Redeemed() const = 0;
  /// The feature offers it no more, neither owed nor paid, as a gift whose message is gone: the
  /// panel takes no tap on it.
  virtual bool Withdrawn() const { return false; }
};

/// Opens "ChestRedeemPanel": the chest to show, who redeems it, and optional texts.
struct ChestPanelContext : RefCounted, navigation::IPanelContext {
  struct CustomChestPanelContextData {
    /// "ChestRedeem_TouchToOpen" when empty.
    std::string TitleTranslationId;
    std::string SubtitleTranslationId;
    /// Opened when the player leaves; without one, leaving goes back.
    std::string CloseChestNavigationPanel;
    navigation::NavigationArgs CloseChestNavigationArgs;
  };

  ChestPanelContext(Template chestPrefab, Ref<IChestRedeemable> caller,
                    Optional<CustomChestPanelContextData> customData = {})
      : ChestPrefab(std::move(chestPrefab)),
        Caller(std::move(caller)),
        CustomData(std::move(customData)) {}

  const Template ChestPrefab;
  const Ref<IChestRedeemable> Caller;
  const Optional<CustomChestPanelContextData> CustomData;
};

/// Where the tiles of the chest's prizes come from.
struct ChestRedeemPrizesConfigData : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"genericChestRedeem"};
  void Fields(Archive& field) override { field("bundleUrl", bundleUrl); }

  std::string bundleUrl;
};

/// The chest panel: a tap redeems, the chest bursts open and each further tap reveals one prize.
/// Once the prizes are won, a failure to lay them out only lets the player try the layout again.
class ChestPanelFiller : public Component {
 public:
  static constexpr char kTitleDefaultTranslationId[] = "ChestRedeem_TouchToOpen";

  /// Contexts of another type are ignored.
  void Fill(Ref<navigation::IPanelContext> context);
  Promise<> OpenChest();
  void ShowNextPrize();
  void OnExit();
  /// Neither opened here nor redeemed before.
  bool StillToOpen() const;

  Handle<ExtendedPrizeFiller> prizeFiller;
  Handle<Text> title;
  Handle<Text> customSubtitle;
  Node alreadyRedeemed;
  Node chestContainer;
  Handle<Button> openChestButton;
  Handle<Button> showNextButton;
  Handle<Button> closePanelButton;

  Ref<ChestPanelContext> currentContext;
  /// Once the redeem has answered.
  Optional<List<Ref<data::IExtendedPrize>>> currentPrizes;
  Handle<PrizeChest> chestInstance;
  bool canOpen = false;
  int currentPrize = -1;

 private:
  Promise<> Redeem();
  Promise<> LayOut();
  Routine FlyAfterReveal();
  void SetTitle();
  /// The chest, found opened or no longer on offer by a redeem, takes no more taps and says why.
  void TakeNoMoreTaps(const char* key);
  void SayRedeemed(const char* key);

  std::string _customSubtitleText;
  bool opening_ = false;
  /// The redeem's cover, which goes once the prizes are laid out, as the chest opens.
  LoadingCover::Handover cover_;
};

/// The panel's way back: to the panel that the context names, or back. While the first run lasts,
/// a chest still to open shows no button back.
class ChestPanelBackFiller : public navigation::BaseFiller<ChestPanelContext> {
 public:
  void Back();

  Node backButton;

 protected:
  void CustomFill() override;
};

}  // namespace tresk::store
