/*
 * Shows the waiting texts one after another, with a fade between them. Enabling the component
 * starts `TextAnimation`, which waits for a join, picks the list once and triggers the animator
 * for each entry. The clip then calls `SetText` while the text is invisible; as it reads
 * `nextText` only at that moment, `nextText` has to be set before the trigger.
 */
#include "match/join/matchmaking_waiting_animation.h"

#include "data/config/tresk_config.h"
#include "foundation/services/service_locator.h"
#include "match/join/join_room_controller.h"
#include "platform/base/log.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/kit/kit.h"

namespace tresk::match {
namespace {

constexpr float kFadeSeconds = 0.25f;

}  // namespace

List<data::MatchmakingText> MatchmakingWaitingAnimation::AnimatedTexts() const {
  try {
    const auto join = ServiceLocator::JoinRoomController()->CurrentJoinOperation();
    // Caught below like a failed read of the configuration, so a missing join costs a warning and
    // gives the fallback texts.
    if (!join) throw InvalidOperationError("No join is running");
    const bool fourSeats = join->JoinArgs.table->maxPlayers == 4;
    // At four seats the others are still searched for, and the four-seat texts hold.
    if (join->JoinArgs.inviteData && !fourSeats) return inviteAnimatedTexts;
    const auto config = data::RemoteConfig()->SyncMatchmakingAnimationConfig();
    return fourSeats ? config->fourPlayers : config->twoPlayers;
  } catch (const std::exception& error) {
    LogWarning("[Matchmaking] Waiting texts: {0}", error.what());
    return fallbackAnimatedTexts;
  }
}

void MatchmakingWaitingAnimation::SetText() { waitingText->SetText(nextText); }

Routine MatchmakingWaitingAnimation::TextAnimation() {
  waitingText->SetText("");
  // Without a running join `AnimatedTexts` would settle for the fallback, and the list is not
  // picked again during this run.
  co_await WaitUntil([] {
    return static_cast<bool>(ServiceLocator::JoinRoomController()->CurrentJoinOperation());
  });
  for (const data::MatchmakingText& entry : AnimatedTexts()) {
    nextText = Localization::TextOr(entry.leanKey, "");
    animator->SetTrigger("Transition");
    // The entry's time counts from the trigger and includes both fades: of 3 seconds, 0.25 fade
    // the old text out and 0.25 fade the new one in, which leaves 2.5 at full strength. After the
    // last entry its text stays.
    co_await Delay(entry.duration);
  }
}

void BuildMatchmakingWaitingTexts(Node node) {
  auto& texts = node.Add<MatchmakingWaitingAnimation>();
  texts.waitingText = kit::Body(node, "Text", {}, {.oneLine = true});
  texts.fallbackAnimatedTexts = {{"Matchmaking_SearchingPlayers", 3},
                                 {"Matchmaking_Shuffling", 3},
                                 {"Matchmaking_AlmostReady", 3}};
  texts.inviteAnimatedTexts = {{"Matchmaking_WaitingFriend", 3},
                               {"Matchmaking_Shuffling", 3},
                               {"Matchmaking_AlmostReady", 3}};
  const Node text = texts.waitingText->GetNode();
  Clip change{anim::Alpha(1).To(0, kFadeSeconds).To(1, kFadeSeconds).Of(text)};
  change.Add(anim::Call(kFadeSeconds, {texts, &MatchmakingWaitingAnimation::SetText}));
  texts.animator = node.Add<Animator>(AnimatorController().OneShot("Transition", change));
}

}  // namespace tresk::match
