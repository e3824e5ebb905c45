/*
 * Offers captures as rows of fanned cards and reports the one that the player taps. `Fill` builds
 * the rows, and `Show` brings in the panel, then the rows, then opens their fans. A tap runs from
 * the row's `Selected` to `Choose`, which hides the panel, tells the caller and destroys the rows,
 * at most once for each `Fill`. The scroll position is kept as a share of the list, so that it
 * survives a turn of the device.
 */
#include "match/choice/multi_captures_controller.h"

#include "match/cards/card_generator.h"
#include "match/zones/fanned_zone.h"
#include "platform/engine/layout/grid_layout_group.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "ui/animation/animator_extensions.h"

namespace tresk::match {

namespace {

Promise<> SetVisible(Handle<Animator> animator, Component& owner, bool visible) {
  animator->SetBool("Visible", visible);
  // The flag is set even for an inactive owner, but there is then no animation to wait for.
  if (!owner.GetNode().ActiveInHierarchy()) return Promise<>::Fulfilled();
  return ui::AnimatorExtensions::WaitAnimation(animator, owner);
}

}  // namespace

Sorting ChoiceSorting(int above) { return {"BasePanel", 2 + above}; }

void MultiCaptureElement::Fill(const rules::CardList& cards, CardGenerator& generator,
                               CaptureChosen selected) {
  selected_ = std::move(selected);
  // Orders by rank first and by card id within a rank.
  const auto byRank = [](int card) { return std::pair(rules::RankIndexOf(card), card); };
  for (const int id : List<int>::From(cards).OrderBy(byRank)) {
    // The fan has to hold the card before it is asked for that card's scale.
    fan->AddCard(id);
    const auto card = generator.GenerateCardUI(id, fan->GetNode());
    card->CardTransform().SetLocalScale(fan->GetPivotScale(id));
    cards_.Add(card);
  }
}

void MultiCaptureElement::FanCards() { MoveCards(fanDuration, true); }
void MultiCaptureElement::UnfanCards() { MoveCards(fanDuration, false); }
void MultiCaptureElement::OrientationChanged() { MoveCards(0, true); }

void MultiCaptureElement::MoveCards(float seconds, bool fanned) {
  // Closed, the cards all lie on the fan's own position and rotation, as one stack.
  const CardPose closed{fan->GetNode().Position().XY(), fan->GetNode().Rotation()};
  for (const auto& card : cards_) {
    card->CardAnimator().MoveToAnimation(fanned ? fan->PoseOf(card->ID()) : closed, {seconds});
  }
}

Promise<> MultiCaptureElement::Show() { return SetVisible(animator, *this, true); }
Promise<> MultiCaptureElement::Hide() { return SetVisible(animator, *this, false); }

void MultiCaptureElement::Selected() {
  rules::CardList taken;
  taken.AddRange(fan->Cards());
  selected_.InvokeIfSet(taken);
}

MultiCapturesController& MultiCapturesController::Fill(const rules::Possibilities& captures,
                                                       CardGenerator& cardGenerator,
                                                       CaptureChosen selected) {
  selected_ = std::move(selected);
  Clear();
  // Two captures stand in one column, three in two.
  portraitGridLayout->SetConstraint(GridConstraint::FixedColumnCount, captures.size() < 3 ? 1 : 2);
  for (const rules::CardList& capture : captures) {
    // Rows are named from "Capture0" in the order of `captures`; `TapCapture` finds them by these
    // names.
    const auto row = Instantiate<MultiCaptureElement>(rowPrefab, portraitGridLayout->GetNode(),
                                                      Format("Capture{0}", childElements_.Count()));
    row->Fill(capture, cardGenerator, {this, &MultiCapturesController::Choose});
    childElements_.Add(row);
  }
  return *this;
}

Task<> MultiCapturesController::Choose(rules::CardList taken) {
  // A second tap, while the panel goes, finds nobody to tell.
  const CaptureChosen selected = std::exchange(selected_, {});
  if (!selected) co_return;
  // The rows are destroyed last, as the tapped one is still on its way out during this wait.
  co_await Hide();
  selected(taken);
  Clear();
}

Promise<> MultiCapturesController::Show() {
  co_await SetVisible(animator, *this, true);
  // A `Hide` during the wait has cleared the flag, and the rows must then stay hidden.
  if (!animator->GetBool("Visible")) co_return;
  for (const auto& row : childElements_) {
    // No row waits for another, and the event below is raised before the fans have opened.
    row->Show().Then(*row, &MultiCaptureElement::FanCards).Forget();
  }
  OnMultiCaptureShown();
}

Promise<> MultiCapturesController::Hide() {
  if (!animator->GetBool("Visible")) return Promise<>::Fulfilled();
  for (const auto& row : childElements_) row->Hide().Forget();
  return SetVisible(animator, *this, false);
}

void MultiCapturesController::Clear() {
  // The list is emptied first, so that it never holds a destroyed row.
  for (const auto& row : std::exchange(childElements_, {})) row->GetNode().Destroy();
}

void MultiCapturesController::RaisePlayer() {
  if (elevationCanvas_ || !playerInfoToRaise) return;
  elevationCanvas_ = playerInfoToRaise.Add<Canvas>(ChoiceSorting(1), CanvasMode::World);
  elevationCanvas_->overrideSorting = true;
}

void MultiCapturesController::LowerPlayer() {
  // Clearing the handle lets `RaisePlayer` add a canvas again, and makes a second call do nothing.
  if (const auto canvas = std::exchange(elevationCanvas_, {})) canvas->Remove();
}

void MultiCapturesController::OnEnable() {
  contentScroll->onValueChanged.Subscribe(this, &MultiCapturesController::ScrollChanged);
}

void MultiCapturesController::OnDisable() {
  if (contentScroll) contentScroll->onValueChanged.Unsubscribe(this);
}

void MultiCapturesController::ScrollChanged(Vector2 value) {
  // While a turn of the device is not yet handled here, scroll events would overwrite the position
  // to be restored.
  if (currentOrientation_ != OrientationManager::CurrentOrientation()) return;
  // Stored from the start of the list: a portrait y of 0.75 becomes 0.25, which landscape takes as
  // its x.
  scrollPosition_ = currentOrientation_ == ScreenOrientation::Portrait ? 1 - value.y : value.x;
}

void MultiCapturesController::OrientationManager_OrientationChanged(
    const OrientationChangedEventArgs& change) {
  if (change.newOrientation == ScreenOrientation::Portrait) {
    contentScroll->SetVerticalNormalizedPosition(1 - scrollPosition_);
  } else {
    contentScroll->SetHorizontalNormalizedPosition(scrollPosition_);
  }
  // Set last, so that `ScrollChanged` ignores events until the position has been restored.
  currentOrientation_ = change.newOrientation;
}

}  // namespace tresk::match
