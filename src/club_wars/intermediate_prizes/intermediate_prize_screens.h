#pragma once

#include <functional>
#include <string>

#include "club_wars/intermediate_prizes/intermediate_prizes.h"
#include "platform/base/date_time.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/tween/tween.h"

namespace tresk {
class Button;
class Slider;
class Text;
class ScrollRect;
}  // namespace tresk
namespace tresk::store {
class ExtendedPrizeFiller;
class SingleItemPriceSetter;
}  // namespace tresk::store

// The ladder of a war's intermediate prizes: one widget per rung, a drawer of rungs and the popup
// that sells the paid track. They act through the war's `IIntermediatePrizeHandler`.
namespace tresk::club_wars {

/// The two redeem buttons of a rung, which stand above the ladder.
class IntermediatePrizeBalloonComponent : public Component {
 public:
  Node freeContainer;
  Node iapContainer;
  Handle<tresk::Button> redeemFree;
  Handle<tresk::Button> redeemIAP;
};

/// The rung's mark on the ladder's centre line.
class IntermediatePrizeCenterComponent : public Component {
 public:
  Node thresholdLocked;
  Node thresholdUnlocked;
};

/// What a drawer hands one rung.
struct IntermediatePrizeContext {
  /// The wins already shown on this screen; -1 when never stored.
  int LastMatchCount = -1;
  IntermediatePrize Prize;
  Optional<IntermediatePrize> PreviousPrize;
  bool IAPRedeemed = false;
  int IntermediatePrizeWon = 0;
  Handle<IIntermediatePrizeHandler> Controller;
  Handle<IntermediatePrizeCenterComponent> Center;
  Handle<IntermediatePrizeBalloonComponent> Balloons;
};

/// One prize of a rung: its quantity, locked or open, and its redeem button.
struct IntermediatePrizeUI {
  Handle<Text> quantity;
  Node locked;
  Node unlocked;
  Handle<store::ExtendedPrizeFiller> filler;
  Node redeemButtonContainer;
  Handle<tresk::Button> redeemButton;
  Node smokeParticle;
  bool AlreadyFilled = false;
};

/// One rung: its free and paid prizes and its stretch of the bar. The unlocks of the wins seen
/// for the first time wait for `AnimateUnlockTier`.
class IntermediatePrizeFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill(const IntermediatePrizeContext& context);
  void RedeemFree();
  void RedeemIAP();
  Handle<IntermediatePrizeCenterComponent> GetCenterComponent() const;
  Handle<IntermediatePrizeBalloonComponent> GetBalloonComponent() const;
  /// The unlocks and the bar's rise that the last fill left to play, or none.
  Optional<Sequence> AnimateUnlockTier();
  void AnimateIAPUnlockAfterBuy();

  IntermediatePrizeUI prizeFree;
  IntermediatePrizeUI prizeIAP;
  Node thresholdLocked;
  Node thresholdUnlocked;
  Handle<Text> thresholdInfo;
  Handle<tresk::Slider> slider;

 private:
  void FillPart(IntermediatePrizeUI& part, const List<Json>& prizes, bool reached, bool redeemed,
                bool unlocking, bool trackBought);
  void FillBar();
  Sequence UnlockAnimation(IntermediatePrizeUI& part);
  Tween SliderAnimation();
  Task<> Redeem(bool iap);
  void Listen(bool listen);

  Optional<IntermediatePrizeContext> context_;
  bool unlockFree_ = false;
  bool unlockIAP_ = false;
  bool animateSlider_ = false;
};

/// A rung in the paid-track popup.
class IntermediateIAPPrizeFiller : public Component {
 public:
  void Fill(const IntermediatePrizeContext& context);

  Node backLocked;
  Node locked;
  Node unlocked;
  Handle<store::ExtendedPrizeFiller> filler;

 private:
  bool filled_ = false;
};

/// A builder of one rung's three parts: the widget in the main row, the centre mark and the
/// balloon.
struct IntermediatePrizeTemplates {
  std::function<Handle<IntermediatePrizeFiller>(Node)> prizeFillerPrefab;
  std::function<Handle<IntermediatePrizeCenterComponent>(Node)> centerPrefab;
  std::function<Handle<IntermediatePrizeBalloonComponent>(Node)> balloonsPrefab;
  std::function<Handle<IntermediateIAPPrizeFiller>(Node)> iapPrefab;
};

/// Lays a war's ladder out from its status, and restarts it once every rung is redeemed.
class IntermediatePrizeDrawer : public Component {
 public:
  struct Rung {
    Handle<IntermediatePrizeFiller> filler;
    Handle<IntermediatePrizeCenterComponent> center;
    Handle<IntermediatePrizeBalloonComponent> balloons;
  };

  /// The ladder of the war's status; nothing without one.
  void FillLadder(const Optional<IntermediatePrizes>& ladder,
                  Handle<IIntermediatePrizeHandler> handler, int lastWonMatches,
                  std::string restartCode);
  void SnapTo(float target);
  void ToggleDrawer();
  void Show(bool show) { GetNode().SetActive(show); }
  void UnlockAllIAP();

  Node prizeCompleted;
  Node prizeNotCompleted;
  Handle<ScrollRect> prizesRect;
  Node contentMain;
  Node contentCenter;
  Node contentBalloon;
  IntermediatePrizeTemplates templates;
  List<Rung> prizeFillers;
  Node iapNotification;
  Node externalIAPNotification;
  Handle<Text> iapNotificationText;
  Handle<Text> externalIAPNotificationText;
  Handle<store::SingleItemPriceSetter> restartButtonPriceSetter;
  bool IsOpened = true;

 private:
  Task<> Snap(float target);
  Task<> UnlockAll();
};

}  // namespace tresk::club_wars

namespace tresk::club_wars {

/// The parts of one rung, as the ladders of both wars lay them out.
IntermediatePrizeTemplates StockIntermediatePrizeTemplates();
/// A drawer of rungs under `parent`, with its restart.
IntermediatePrizeDrawer& BuildIntermediatePrizeDrawer(Node parent, Action<> restart);
/// The button in the drawer's head that opens the paid track, under the badge that counts its
/// reached prizes.
Node BuildPaidTrackButton(IntermediatePrizeDrawer& drawer, Action<> open);
/// Lays `ladder` into the paid track's popup, adding rows from `prefab` under `content` as the
/// ladder grows, and shows the buy button and its price (from `sku`) while the track is not bought.
void FillPaidTrackPopup(const IntermediatePrizes& ladder,
                        List<Handle<IntermediateIAPPrizeFiller>>& rows,
                        const std::function<Handle<IntermediateIAPPrizeFiller>(Node)>& prefab,
                        Node content, Handle<IIntermediatePrizeHandler> handler, Node redeemButton,
                        Handle<store::SingleItemPriceSetter> skuPrice,
                        const std::function<std::string()>& sku);

/// Lays `war`'s `ladder` into `drawer` (an empty ladder without the war's status), rising from the
/// wins of the last fill, and shows `paidTrackButton` while the paid track is not bought.
template <class War>
void FillWarLadder(IntermediatePrizeDrawer& drawer, War& war, const IntermediatePrizes* ladder,
                   Node paidTrackButton) {
  const Handle<IIntermediatePrizeHandler> handler(war);
  if (!ladder) {
    drawer.FillLadder({}, handler, -1, {});
    return;
  }
  const auto config = war.Config();
  const int last = war.LastWonMatches();
  war.UpdateLastWonMatches();
  drawer.FillLadder(*ladder, handler, last, config ? config->intermediatePrizeReset : "");
  if (paidTrackButton) paidTrackButton.SetActive(!ladder->intermediatePrizesIAPPurchased);
}

/// Restarts the ladder through `war`, with a toast when that fails; from `closes` on (a war about
/// to end) it opens `awarenessPopup` instead.
Task<> RestartLadderUnlessClosing(Handle<IIntermediatePrizeHandler> war, Optional<DateTime> closes,
                                  std::string awarenessPopup);

/// The restart button of `war`'s ladder: no restart in the war's last about-to-end time.
template <class War>
void RestartWarLadder(War& war, std::string awarenessPopup) {
  const auto config = war.Config();
  const auto& event = war.CurrentEvent;
  Optional<DateTime> closes;
  if (event && config) {
    closes = event->ActiveWindow().End().ToUniversalTime() - config->AboutToEndTimespan();
  }
  RestartLadderUnlessClosing(Handle<IIntermediatePrizeHandler>(war), closes,
                             std::move(awarenessPopup))
      .Forget();
}

/// Waits for a war's paid-track popup of type `Popup` to show (it is built when it first opens),
/// then lets a track bought there, which `Popup`'s event `bought` tells, unlock the reached paid
/// prizes of `drawer`. `owner`, the ladder that opened it, holds the subscription.
template <class Popup, class Bought>
Routine FollowPaidTrackPopup(Component& owner, Handle<IntermediatePrizeDrawer> drawer,
                             Bought Popup::* bought) {
  Handle<Popup> popup;
  co_await WaitUntil([&popup] {
    popup = Scenes::FindComponent<Popup>();
    return popup && popup->GetNode().ActiveInHierarchy();
  });
  auto& event = (*popup).*bought;
  event.Unsubscribe(owner);
  event.Subscribe(&owner, [drawer] {
    if (drawer) drawer->UnlockAllIAP();
  });
}

}  // namespace tresk::club_wars
