#include "match/scene/game_table_scene.h"
#include "platform/engine/animation/animator.h"
#include "social/achievements/achievements_ui.h"
#include "ui/kit/kit.h"

namespace tresk::social {

AchievementListener& BuildAchievementUnlockedPopup(Node node) {
  match::OverTheEndScreen(node);
  // Just under the table's bar, whose score is read as the match ends, for the moment that it
  // plays: in the room that the sheet of the result leaves it there, whatever the screen.
  const auto card =
      kit::Card(node, "Card",
                {.gap = kit::kTight, .padding = {.left = 20, .right = 20, .top = 8, .bottom = 12}})
          .Width(560)
          .Height(match::kAnnouncementHeight)
          .At(anchor::kTop, {0, -(match::kStripHeight + kit::kTight / 2)});
  const auto row = kit::Row(card, "Row");
  const auto badge = kit::Area(row, "Badge", {80, 80});
  const auto icon = kit::Icon(badge, "Icon", {.size = 72}).Fill();
  const auto column = kit::Column(row, "Column", {.gap = kit::kTight}).Grow();
  kit::Heading(column, "Title", "Achievement_Unlocked_Title", {.oneLine = true});
  const auto description = kit::Caption(column, "Description", {}, {.oneLine = true});
  const auto value = kit::Number(badge, "Value").At(anchor::kBottomRight);

  constexpr float kShown = 2.5F;
  constexpr float kIn = 0.35F;
  constexpr float kOut = 0.25F;
  // One clip from its entrance to its exit: the queue shows the next once it has ended.
  const Clip show{
      anim::Active(true).Set(false, kIn + kShown + kOut).Of(card.node),
      anim::Alpha(0).To(1, kIn * 0.6F).Wait(kShown + kIn * 0.4F).To(0, kOut).Of(card.node),
      anim::Scale(0.6F)
          .To(1, kIn, Ease::OutBack)
          .Wait(kShown)
          .To(0.6F, kOut, Ease::InQuad)
          .Of(card.node),
  };
  card.Hidden();
  auto& animator = node.Add<Animator>(
      AnimatorController().State("Away").State("Show", show).On("Show").Then("Away"));
  auto& popup = node.Add<AchievementListener>();
  popup.animator = animator;
  popup.icon = icon;
  popup.iconValue = value;
  popup.description = description;
  return popup;
}

}  // namespace tresk::social
