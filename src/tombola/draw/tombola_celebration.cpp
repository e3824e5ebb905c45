/*
 * Announces who won a prize, on a banner that can turn from one winner to the next. Filling it
 * picks the first text, queues further winners and returns a promise that ends with the timed
 * animations. The player's own win takes precedence on the banner and also starts a separate
 * animation for the card type. The queue is shared between the flip loop, which watches it, and
 * the method that shows the next name, which shortens it.
 */
#include "tombola/draw/tombola_celebration.h"

#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/kit/buttons.h"

namespace tresk::tombola {
namespace {

// Must equal the name of the animator's idle state, because the waits between animations end on
// it.
constexpr std::string_view kIdle = "PrizeTicklerIdle";

// Empty when there is no current user, so callers must test for that before comparing.
std::string MyId() {
  const auto me = data::CurrentUser();
  return me ? me->UserId : std::string();
}

}  // namespace

// The player's own win.

void CelebrationTombolaAnimator::Init(const std::string& cardType) {
  current_ = {};
  for (const PrizeObject& object : prizeObjects) {
    const bool shown = object.name == cardType;
    object.tmpro->GetNode().Parent().SetActive(shown);
    // Only the first object of that name receives the prize text, though each match is shown.
    if (shown && !current_) current_ = object.tmpro;
  }
}

void CelebrationTombolaAnimator::PlayAnimation(const std::string& prizeName) {
  if (prizeName.empty()) return;
  // A card type without an object has no label to write, but the animation is still triggered.
  if (current_) current_->SetText(PrizeName(prizeName));
  if (animator) animator->SetTrigger("enter");
}

// The banner.

void CelebrationTombolaFiller::Init(const TombolaCardGraphics& graphics,
                                    const std::string& cardType) {
  if (celebrationAnimator) celebrationAnimator->Init(cardType);
  if (gradientCelebration) gradientCelebration->SetSprite(graphics.gradientCelebration);
}

std::string CelebrationTombolaFiller::OwnText() const {
  return Format(Localization::TextOr("Tombola_Tickler_CurrentUser", "HAI FATTO {0}!"),
                PrizeName(prize_.name));
}

std::string CelebrationTombolaFiller::OtherText(const std::string& userId) const {
  const auto* player = featured_.Find(userId);
  // A winner who is not among the featured players is shown with an empty name.
  const std::string name = player ? data::TreskUser::FormatUserName(player->name) : std::string();
  return Format(Localization::TextOr("Tombola_Tickler_OtherUser", "{0} HA FATTO {1}!"), name,
                PrizeName(prize_.name));
}

// The returned promise ends after the entry and its pause, and with several winners after the
// flips too. The chime runs beside it and is not awaited.
Promise<> CelebrationTombolaFiller::Fill(
    const TombolaPrize& prize,
    const OrderedMap<std::string, data::BaseTreskUser>& featuredPlayers) {
  prize_ = prize;
  featured_ = featuredPlayers;
  users_.Clear();
  const std::string me = MyId();
  auto& log = *ServiceLocator::Log();
  if (prize.winners.Count() <= 1) {
    const std::string winner = prize.winners.IsEmpty() ? std::string() : prize.winners[0];
    // With no winner and no current user both strings are empty; the first test keeps that from
    // counting as the player's win.
    if (!me.empty() && winner == me) {
      log.Debug("Filling celebration with you");
      celebrationLabel->SetText(OwnText());
      if (celebrationAnimator) celebrationAnimator->PlayAnimation(prize.name);
    } else {
      const auto* player = featured_.Find(winner);
      log.Debug("Filling celebration with user: {0}", player ? player->name : winner);
      celebrationLabel->SetText(OtherText(winner));
    }
    ChimeAfter(animationWaitTime / 2).Forget();
    return Promise<>(EntryAnimation(animationWaitTime));
  }

  log.Debug("Multiple winners");
  const bool mine = !me.empty() && prize.winners.Contains(me);
  // The player is put in first and takes one extra place in the limit below, so up to
  // `kOthersShown` others still fit. The entry is removed again before the flips, as the banner
  // opens with the player's own text.
  if (mine) users_.Add(me);
  for (const std::string& winner : prize.winners) {
    if (users_.Count() == kOthersShown + (mine ? 1 : 0)) break;
    if (winner != me) users_.Add(winner);
  }
  if (mine) {
    users_.Remove(me);
    celebrationLabel->SetText(OwnText());
    if (celebrationAnimator) celebrationAnimator->PlayAnimation(prize.name);
  } else {
    // There are at least two winners here, so the first is shown at once and taken off the queue,
    // leaving the rest for the flips.
    celebrationLabel->SetText(OtherText(users_[0]));
    users_.RemoveAt(0);
    ChimeAfter(animationWaitTime / 2).Forget();
  }
  return Promise<>(FlipAfterEntry());
}

Task<> CelebrationTombolaFiller::FlipAfterEntry() {
  co_await EntryAnimation(animationWaitTime);
  co_await FlipAnimation(animationWaitTime);
}

Task<> CelebrationTombolaFiller::ChimeAfter(float seconds) {
  co_await Delay(seconds);
  kit::PlaySound(celebrationOther);
}

Task<> CelebrationTombolaFiller::WaitForIdle() {
  // Without an animator the condition holds at once, so the sequence goes on with just its delays.
  co_await PollUntil(this, [this] { return !animator || animator->CurrentState().IsName(kIdle); });
}

Task<> CelebrationTombolaFiller::EntryAnimation(float wait) {
  if (animator) animator->SetTrigger("enter");
  co_await WaitForIdle();
  ServiceLocator::Log()->Debug("TICKLER IDLE ANIMATION WAITING END");
  co_await Delay(wait);
}

Task<> CelebrationTombolaFiller::FlipAnimation(float wait) {
  // Each flip shows the next winner, through `SetNextUser`, until none is left.
  while (animator && animator->GetNode().ActiveInHierarchy()) {
    animator->SetTrigger("flip");
    co_await WaitForIdle();
    co_await Delay(wait);
    // Tested after the pause, so the last name also stays for `wait` seconds. With two names
    // queued and one taken per flip, the loop makes two flips.
    if (users_.IsEmpty()) break;
  }
}

// The flip loop does not call this itself. Unless it is called during the flips the queue never
// shrinks, and the loop runs on while the animator's node is active.
void CelebrationTombolaFiller::SetNextUser() {
  if (users_.IsEmpty()) return;
  celebrationLabel->SetText(OtherText(users_[0]));
  users_.RemoveAt(0);
}

void CelebrationTombolaFiller::ExitAnimation() {
  if (animator) animator->SetTrigger("exit");
}

void CelebrationTombolaFiller::SetGradientCelebrationRightDirection() {
  if (gradientCelebration) gradientCelebration->SetFillMethod(FillMethod::RightToLeft);
}

void CelebrationTombolaFiller::SetGradientCelebrationLeftDirection() {
  if (gradientCelebration) gradientCelebration->SetFillMethod(FillMethod::LeftToRight);
}

}  // namespace tresk::tombola
