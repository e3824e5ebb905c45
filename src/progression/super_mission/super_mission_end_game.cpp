/*
 * Plays a short overlay when a match has raised the star count, runs the popup that confirms
 * skipping a chest, and builds the layouts of both. Show decides whether there is a gain to
 * celebrate, puts the old total in place and leaves Run to play the sequence. In checkpoint mode
 * Run waits for the star animator, which swaps in the new total. The popup takes its chest from
 * the context and passes a confirmation to the panel held by the shared controller.
 */
#include "progression/super_mission/super_mission_end_game.h"

#include "data/tables/table_config.h"
#include "events/prizes/prize_box.h"
#include "foundation/async/promise_coroutine.h"
#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "progression/super_mission/super_mission_controller.h"
#include "progression/super_mission/super_mission_panel.h"
#include "progression/super_mission/super_mission_stars.h"
#include "store/prizes/chest/prize_chest.h"
#include "ui/animation/animator_extensions.h"
#include "ui/kit/kit.h"

namespace tresk::progression {
namespace {

std::string MatchesWon(int won) {
  return Format(Localization::TextOr("VegasV2_EndGame_MatchesWon", "VINTE: {0}"), won);
}

}  // namespace

void SuperMissionV2EndGameAnimator::Init(bool big, int wonOld) {
  if (animatedStar) animatedStar->SetBig(big, false);
  // The old total goes up first, so that Play has something to change when the star lights.
  if (matchesWonText) matchesWonText->SetText(MatchesWon(wonOld));
}

Promise<> SuperMissionV2EndGameAnimator::AnimateStar(int wonNew) { return Promise<>(Play(wonNew)); }

Task<> SuperMissionV2EndGameAnimator::Play(int wonNew) {
  if (animator) {
    animator->SetTrigger("go");
    co_await ui::AnimatorExtensions::WaitAnimation(animator, *this);
  }
  // The star and the total change only after the clip has ended, or at once when there is no
  // animator.
  if (animatedStar) animatedStar->Active(true);
  if (matchesWonText) matchesWonText->SetText(MatchesWon(wonNew));
}

void SuperMissionEndGame::Show(int oldStars, int newStars, const Ref<data::TableConfig>& table) {
  // Stars that stay the same or fall, as when a new cycle starts again from 0, show nothing.
  if (oldStars >= newStars) return;
  const auto mission = CurrentSuperMission();
  if (!mission.isEnabled) return;
  const auto config = SuperMissionConfigData::Current();
  // Only a match at the configured super table counts; a null table is treated like any other
  // table.
  if (!table || table->id != config.tableId) return;
  const bool v2 = config.v2.enabled;
  if (starCounter) starCounter->GetNode().SetActive(!v2);
  if (v2Animator) {
    v2Animator->GetNode().SetActive(v2);
    // The star is big when the new total lands on a checkpoint: with 5, 10 and 20, going from 9 to
    // 10 does so and from 10 to 11 does not.
    if (v2) v2Animator->Init(config.v2.stars.Contains(newStars), oldStars);
  }
  if (animator) animator->SetBool("Visible", true);
  // Nothing waits for the sequence, so Show can return while it still plays.
  Run(v2, newStars).Forget();
}

Task<> SuperMissionEndGame::Run(bool v2, int newStars) {
  co_await Delay(0.2F);
  if (animator) co_await ui::AnimatorExtensions::WaitAnimation(animator, *this);
  co_await Delay(0.5F);
  if (v2 && v2Animator) co_await v2Animator->AnimateStar(newStars);
  // Keeps the new total on screen for a second before the card goes.
  co_await Delay(1);
  if (animator) animator->SetBool("Visible", false);
}

// With checkpoints 5, 10 and 20, 5 stars give 10 - 5 = 5, and 10 stars give 20 - 10 = 10. Off a
// checkpoint, or on the last one, there is no next chest to count towards and the answer is 0.
int SuperMissionV2ConfirmPopupFiller::MatchesLeft(const List<int>& checkpoints, int stars) {
  const int k = checkpoints.IndexOf(stars);
  if (k < 0 || k == checkpoints.Count() - 1) return 0;
  return checkpoints[k + 1] - stars;
}

void SuperMissionV2ConfirmPopupFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto chest = context.As<events::PrizeChestContext>();
  if (!chest) return;
  // The popup can be filled more than once, and the earlier chest would otherwise stay in the
  // container beside the new one.
  if (currentChest) currentChest->GetNode().Destroy();
  currentChest = Instantiate<store::PrizeChest>(chest->ChestPrefab, chestContainer, "Chest");
  currentChest->GetNode().SetLocalPosition({0, 0, 0});
  // Over the whole of its place, the chest fits its picture and glow to it.
  currentChest->GetNode().Stretch();
  currentChest->SetReady(chest->Ready);
  const int left =
      MatchesLeft(SuperMissionConfigData::Current().v2.stars, CurrentSuperMission().stars);
  if (matchesLeftText) {
    matchesLeftText->SetText(
        Format(Localization::TextOr("VegasV2_ConfirmPopup_DescriptionBottom",
                                    "VINCENDO ALTRE {0} PARTITE OTTERRAI UN BAULE PIù RICCO!"),
               left));
  }
}

void SuperMissionV2ConfirmPopupFiller::Confirm() {
  // The skip is asked for before the popup goes back; with no panel on screen it is left out and
  // the popup still closes.
  if (const auto panel = Shared<SuperMissionController>().panel) panel->SkipChest();
  if (const auto navigator = ServiceLocator::Navigator()) {
    navigator->BackFrom(kSuperMissionV2ConfirmPopup).Forget();
  }
}

// The layouts.

void BuildSuperMissionEndGame(Node node) {
  node.Stretch();
  auto& overlay = node.Add<SuperMissionEndGame>();
  // Over the middle of the sheet for the moment that it plays.
  const auto card = kit::Card(node, "Card", {.gap = kit::kTight, .padding = Insets::All(20)})
                        .At(anchor::kCenter, {0, 80});
  overlay.animator = kit::ShowHide(card.node);
  const Node counter = kit::Row(card, "Counter").node;
  BuildSuperMissionStarCounter(counter);
  overlay.starCounter = counter.Get<SuperMissionStarCounter>();
  // Both displays start hidden, and Show turns on the one that fits the mode.
  counter.SetActive(false);
  const auto v2 = kit::Column(card, "V2", {.gap = kit::kTight});
  auto& animated = v2.node.Add<SuperMissionV2EndGameAnimator>();
  const auto star = kit::Area(v2, "Star", {96, 96});
  BuildSuperMissionStar(star.node);
  animated.animatedStar = star.node.Get<SuperMissionStar>();
  animated.animatedStar->layoutElement->SetPreferredWidth(96);
  animated.matchesWonText = kit::Heading(v2, "MatchesWon");
  // The name must match the trigger that Play sets, or the star's entrance would not run.
  animated.animator = star.node.Add<Animator>(
      AnimatorController().OneShot("go", kit::EnterClip(kit::Entrance::Pop)));
  overlay.v2Animator = animated;
  v2.node.SetActive(false);
}

void BuildSuperMissionV2ConfirmPopup(Node popup) {
  auto& filler = navigation::AddFiller<SuperMissionV2ConfirmPopupFiller>(popup);
  const auto card =
      kit::PopupCard(popup, {.title = "VegasV2_ConfirmPopup_Title", .closable = true});
  kit::Body(card, "Top", "VegasV2_ConfirmPopup_DescriptionTop");
  filler.chestContainer = kit::Area(card, "Chest", {180, 180}).node;
  filler.matchesLeftText = kit::Body(card, "MatchesLeft");
  const auto buttons = kit::Row(card, "Buttons");
  // Keep only goes back and leaves the chest waiting, while Skip goes through Confirm.
  kit::SecondaryButton(buttons, "Keep",
                       {.label = "VegasV2_ConfirmPopup_Keep", .onClick = navigation::GoesBack()});
  kit::Button(buttons, "Skip",
              {.label = "VegasV2_ConfirmPopup_Skip",
               .onClick = {filler, &SuperMissionV2ConfirmPopupFiller::Confirm}});
}

}  // namespace tresk::progression
