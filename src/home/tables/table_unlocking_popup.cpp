/*
 * Shows how far a match has moved the player towards a locked table. The listener subscribes to
 * the end screen's event while enabled, and hands the table with its old and new counts to the
 * popup. The popup sets its picture, name and old progress at once, then a routine slides the card
 * in, fills the bar, shakes and hides it.
 */
#include "home/tables/table_unlocking_popup.h"

#include "match/end_game/end_game_ui.h"
#include "match/join/join_room_controller.h"
#include "navigation/navigator.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"
#include "ui/animation/animator_extensions.h"
#include "ui/kit/theme.h"

namespace tresk::home {
namespace {

constexpr float kStaySeconds = 1.5f;

}  // namespace

void TableUnlockListener::OnEnable() {
  progress_ = endGameUI->UnlockActionChanged.Subscribe(
      this, [this](const match::UnlockActionEventArgs& change) {
        OnMatchWon(change.tableConfig, change.oldValue, change.newValue);
      });
}

// The contents are set even when the game table panel is closed; the animation alone depends on
// that panel. A table without a graphic is logged and its picture hidden, while its name and bar
// still show.
void TableUnlockingSmallPopup::OnMatchWon(Ref<data::TableConfig> table, int oldValue,
                                          int newValue) {
  const auto graphic = ServiceLocator::TablesManager()->GetTable(table);
  if (!graphic) ServiceLocator::Log()->Error("unlockElement is null!");
  element->SetSprite(graphic ? graphic->SpriteOf("view") : nullptr);
  element->GetNode().SetActive(static_cast<bool>(graphic));
  tableName->SetText(match::TableName(*table));

  const int threshold = table->unlockAction->threshold;
  SetBar(oldValue, threshold);
  if (ServiceLocator::Navigator()->IsOpen(match::kGameTablePanel)) {
    StartRoutine(Play(newValue, threshold));
  }
}

// Works in world units, since the buttons and the card have different parents, and turns the
// result back into local ones. With a screen 1600 high in the world and 800 locally, scale is 2.
// If kGap were 10, a card 110 high would rest from 20 to 240 above the screen's bottom; buttons
// from 100 to 160 overlap it by 140, so the lift is 140 / 2 + 10 = 80.
void TableUnlockingSmallPopup::KeepClearOfChoices() const {
  // Clears an earlier lift first, so that the sizes below are measured from the resting place and
  // lifts don't add up.
  GetNode().SetOffsets({}, {});
  if (!card || !endGameUI || !endGameUI->leaveButton) return;
  const Node choices = endGameUI->leaveButton.Parent();
  if (!choices || !choices.ActiveInHierarchy()) return;
  // Where the card comes to rest, a gap above the bottom: it is still on its way in.
  const Rect screen = GetNode().WorldRect();
  if (screen.height <= 0 || GetNode().Size().y <= 0) return;
  const float scale = screen.height / GetNode().Size().y;
  const float bottom = screen.y + kit::kGap * scale;
  const float top = bottom + card.Size().y * scale;
  const Rect buttons = choices.WorldRect();
  const float overlap = buttons.YMax() - bottom;
  if (overlap <= 0 || top <= buttons.y) return;
  const float lift = overlap / scale + kit::kGap;
  // Both offsets get the same lift, which moves the node without changing its size.
  GetNode().SetOffsets({0, lift}, {0, lift});
}

Routine TableUnlockingSmallPopup::Play(int newValue, int threshold) {
  // The sheet's rows told at the same end, such as the club's points, are shown first: the card
  // comes in over them.
  co_await NextFrame();
  // Settled turns a failure into a value, which is dropped here: the card comes in even if the
  // wait for the rows fails.
  if (endGameUI) static_cast<void>(co_await Settled(endGameUI->HeldShown()));
  animator->SetTrigger("Show");
  // Measured once the card is laid out, while it is still faint.
  co_await NextFrame();
  KeepClearOfChoices();
  co_await ui::AnimatorExtensions::WaitAnimation(animator);

  const float from = unlockSlider.slider->Value();
  const float to = static_cast<float>(newValue) / static_cast<float>(threshold);
  // The last step can stop short of 1, as frame times vary; SetBar below then puts the bar at its
  // exact end.
  for (float t = 0; t <= 1; t += Clock::DeltaTime() * sliderSpeed) {
    unlockSlider.slider->SetValue(Lerp(from, to, t));
    co_await NextFrame();
  }
  animator->SetTrigger("Shake");
  SetBar(newValue, threshold);
  co_await Delay(kStaySeconds);
  animator->SetTrigger("Hide");
}

// Shows one of two objects: the bar below the threshold, the completed tag from it upwards. With a
// threshold of 5, a count of 4 fills the bar, while 5 or 6 shows the tag.
void TableUnlockingSmallPopup::SetBar(int current, int maximum) const {
  const bool completed = current >= maximum;
  unlockSlider.object.SetActive(!completed);
  completedSlider.SetActive(completed);
  if (!completed) unlockSlider.Show(current, maximum);
}

}  // namespace tresk::home
