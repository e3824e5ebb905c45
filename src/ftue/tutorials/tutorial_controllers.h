#pragma once

#include <string>

#include "data/prizes/extended_prize.h"
#include "foundation/async/promise.h"
#include "foundation/services/located.h"
#include "match/tutorial/tutorial_deal.h"
#include "platform/base/optional.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/template.h"

namespace tresk::ftue {

/// The tutorials of one generation: which one is current, what each deals and pays, the skip and
/// the chest at the end. `ServiceLocator::Tutorial()` answers with the generation of the run.
class AbstractTutorialController : public Component {
 public:
  using TutorialConfig = match::TutorialConfig;

  /// A number below 1 reads as the first tutorial.
  Optional<TutorialConfig> GetConfig(int tutorialId) const;
  Optional<TutorialConfig> GetCurrentConfig() const { return GetConfig(currentTutorial); }
  /// Only the number: the caller joins the tutorial's table.
  void StartNextTutorial();
  /// At a start, before any tutorial of the run, the last one of those completed in a row, as the
  /// rewards that the player holds tell, so that the next one follows it; 0 while none is.
  void ResumeFromTheRewards();
  /// Pays the skip's prize; it never fails, and logs what went wrong.
  Promise<> SkipTutorial();
  /// The last tutorial's reward has been paid, so its chest opens without a redeem.
  bool Redeemed() const;

  virtual int totalTutorial() const = 0;
  virtual Promise<> RedeemReward() = 0;
  virtual void NavigateToRedeemPanel() = 0;
  virtual Promise<List<Ref<data::IExtendedPrize>>> RedeemChest() = 0;

  Template chestPrefab;
  /// 1-based; 0 until a caller sets it.
  int currentTutorial = 0;
  /// The tutorial whose match the player saw to its end and left, until its reward is offered.
  int finishedTutorial = 0;

 protected:
  /// Waits for `redeem`, which tells whether the reward was paid, at most 15 s; a failure rejects,
  /// told by a toast and the log where `toast` says so. The chest's panel tells its own failures.
  Promise<> Redeem(std::string rewardId, Promise<bool> redeem, bool toast);

  List<TutorialConfig> _configs;
  List<Ref<data::IExtendedPrize>> _tutorial2023Reward;

 private:
  Task<> Skip();
};

/// Three short scripted matches, each with its fixed deal and prize, and a chest after the third.
class TutorialV2Controller : public AbstractTutorialController {
 public:
  TutorialV2Controller();

  int totalTutorial() const override { return 3; }
  Promise<> RedeemReward() override;
  void NavigateToRedeemPanel() override;
  Promise<List<Ref<data::IExtendedPrize>>> RedeemChest() override;

 private:
  Promise<> RedeemTheReward(bool toast);
  Task<List<Ref<data::IExtendedPrize>>> OpenChest();
  Task<> OpenChestPanel();
};

/// One first match on an easy deal, then the welcome gift, which completes the first run.
class Tutorial2023Controller : public AbstractTutorialController {
 public:
  static constexpr char TutorialRewardId[] = "tutorial_completed_2023";
  static constexpr char kFirstMatchStep[] = "FIRST_MATCH_FTUE_2023_00";

  Tutorial2023Controller();

  int totalTutorial() const override { return 1; }
  Promise<> RedeemReward() override;
  void NavigateToRedeemPanel() override;
  Promise<List<Ref<data::IExtendedPrize>>> RedeemChest() override;

 private:
  Promise<> RedeemTheGift(bool toast);
  Task<bool> RedeemGift();
  Task<List<Ref<data::IExtendedPrize>>> OpenChest();
};

using match::TutorialDeck;

}  // namespace tresk::ftue

TRESK_LOCATED(Tutorial, ftue::AbstractTutorialController)
