#include "match/scene/game_table_scene.h"
#include "platform/engine/animation/animator.h"
#include "progression/missions/mission_views.h"
#include "ui/kit/kit.h"

namespace tresk::progression {

MilstoneCompletedSmallPopup& BuildMilestoneCompletedSmallPopup(Node node) {
  match::OverTheEndScreen(node);
  // Under the table's bar, over the top of the end screen, for the moment that it plays.
  const auto card = kit::Card(node, "Card", {.gap = kit::kTight})
                        .Width(560)
                        .At(anchor::kTop, {0, -(match::kStripHeight + kit::kGap)});
  const auto row = kit::Row(card, "Row");
  kit::Icon(row, "Icon", {.sprite = "star", .size = 84});
  const auto column = kit::Column(row, "Column", {.gap = kit::kTight}).Grow();
  kit::Heading(column, "Title", "Milestones_Completed_Title", {.oneLine = true});
  kit::Caption(column, "Text", "Milestones_Completed_Text");

  constexpr float kShown = 2.5F;
  Clip show = kit::EnterClip(kit::Entrance::FromTop, card.node);
  show.Add(anim::Active(true).Of(card.node));
  // A state poses only what its clip moves: the card stays as it came in until it leaves.
  Clip shown = show.EndPose();
  shown.Add(anim::Lasting(kShown));
  Clip hide = kit::LeaveClip(kit::Entrance::FromTop, card.node);
  hide.Add(anim::Active(true).Set(false, hide.Length()).Of(card.node));
  card.Hidden();
  // clang-format off
  node.Add<Animator>(AnimatorController()
      .State("Away")
      .State("Show", show).On("Show").Then("Shown")
      .State("Shown", shown).Then("Hide")
      .State("Hide", hide).Then("Away"));
  // clang-format on
  return node.Add<MilstoneCompletedSmallPopup>();
}

}  // namespace tresk::progression
