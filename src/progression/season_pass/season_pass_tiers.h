#pragma once

#include <memory>

#include "platform/engine/scene/component.h"
#include "platform/engine/scene/template.h"
#include "progression/season_pass/season_pass_controller.h"
#include "progression/season_pass/season_pass_prizes.h"

namespace tresk {
class Canvas;
class ScrollRect;
class Text;
}  // namespace tresk
namespace tresk::ui {
class AnimatorProxy;
class TimerController;
}  // namespace tresk::ui

namespace tresk::progression {

/// One tier of the list: its number, both lanes' prizes and their states, the countdown of the
/// tier that opens next, and the lock on the first locked tier.
class SeasonPassScrollElement : public Component {
 public:
  /// The cells of one list share one status.
  void Fill(int tier, std::shared_ptr<const SeasonPassData> data, Ref<SeasonPassGraphics> graphics);
  /// A tap on the tier says why it is closed.
  void TierClicked();
  /// A tap on a prize, by its lane's name ("Standard" or "Extra"): opens it when redeemable, else
  /// previews it.
  void ChestClicked(std::string_view chestType);
  /// The lane's redeem button.
  void OpenChest(std::string_view chestType);
  void TriggerRedeemedOverlay(SeasonPassPrizeType type, int tier);
  /// Plays the unlocking of the golden chest; fulfilled after it.
  Promise<> AnimateUnlockingExtraChest();
  void ShowStatus() const;

  int Tier() const { return tier; }
  Ref<SeasonPassConfig> Config() const;
  Handle<SeasonPassPrizeBase> ElementOf(SeasonPassPrizeType type) const {
    return type == SeasonPassPrizeType::Standard ? standardChestInstance : extraChestInstance;
  }

  /// What a lane shows of its prize's status over the prize.
  struct LaneMarks {
    Node redeemable;
    Node redeemed;
    Node locked;
  };

  float height = 200;
  /// Shown on the tier in progress.
  Node highlight;
  LaneMarks standardMarks;
  LaneMarks extraMarks;
  Handle<ui::AnimatorProxy> animator;
  Handle<Text> tierNumber;
  Node standardChestContainer;
  Node extraChestContainer;
  Node topLock;
  Handle<ui::TimerController> timer;
  Handle<Canvas> topLockCanvas;
  Handle<Canvas> redeemButtonCanvas;
  Handle<Canvas> extraRedeemButtonCanvas;
  List<Handle<SeasonPassPrizeBase>> standardElements;
  List<Handle<SeasonPassPrizeBase>> extraElements;
  int tier = 0;
  std::shared_ptr<const SeasonPassData> data;
  Ref<SeasonPassGraphics> graphics;
  Handle<SeasonPassPrizeBase> standardChestInstance;
  Handle<SeasonPassPrizeBase> extraChestInstance;

 private:
  void RefreshCellView();
  Handle<SeasonPassPrizeBase> LaneElement(SeasonPassPrizeType type, const PrizeList& prizes,
                                          Node container);
  Task<> PlayUnlocking();
};

/// The column of tiers on the season pass's panel: a cell per tier, made once and refreshed after,
/// and the scroll to the tier in progress. The panel's first opening makes the cells down to a
/// screen past those that it shows first, and the rest a few a frame after; a cell that is asked
/// for before its turn is made at once.
class SeasonPassScroller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  void Fill(const Ref<navigation::IPanelContext>& context);
  void Refresh(const Ref<navigation::IPanelContext>& context);
  /// Scrolls so that the cells up to `index` end at the middle of the viewport.
  void JumpToIndex(int index);
  /// When the list stands still: a jump's time is up a frame before its last step.
  Promise<> Stopped();
  Handle<SeasonPassScrollElement> GetFirstElement() const;
  Handle<SeasonPassScrollElement> GetFirstLockedElement();
  Handle<SeasonPassScrollElement> GetElementAtIndex(int index);
  bool TriggerCellRedeemedOverlay(SeasonPassPrizeType type, int tier);
  Promise<> UnlockAllExtraChest();

  Handle<ScrollRect> scrollRect;
  Template firstCell;
  Template lastCell;
  Template middleCell;
  Node cellContainer;
  float animationTime = 1;
  /// The status that its cells show, copied once for all of them.
  std::shared_ptr<const SeasonPassData> data;
  Ref<SeasonPassGraphics> graphics;
  int jumpToIndex = -1;
  List<Handle<SeasonPassScrollElement>> activeCells;
  bool scrollAlreadyFilled = false;

 private:
  /// Makes the cells of the tiers before `tiers` that are not made yet.
  void MakeCells(int tiers);
  void KeepMaking();
  Routine MakeTheRest();
  Task<> JumpWhenFree();
  Routine Tween(float from, float to);

  bool scrolling_ = false;
  int tiers_ = 0;
  int made_ = 0;
  RoutineHandle making_;
};

}  // namespace tresk::progression
