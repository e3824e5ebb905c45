#pragma once

#include "data/config/records/match_configs.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Animator;
class Text;
}  // namespace tresk

namespace tresk::match {

class JoinRoomController;

/// Passes through the configured waiting texts while a match is searched for, one list for two
/// seats and one for four; an invite to two seats waits for the friend instead. The animator's
/// trigger "Transition" hides the old text, calls `SetText` and shows the new one.
class MatchmakingWaitingAnimation : public Component {
 public:
  /// Those of the configuration; the fallback ones when it cannot be read.
  List<data::MatchmakingText> AnimatedTexts() const;
  void SetText();

  void OnEnable() override { StartRoutine(TextAnimation()); }

  Handle<Animator> animator;
  Handle<Text> waitingText;
  List<data::MatchmakingText> fallbackAnimatedTexts;
  /// While the one friend of an invite is awaited, there is no opponent to look for.
  List<data::MatchmakingText> inviteAnimatedTexts;
  std::string nextText;

 private:
  Routine TextAnimation();
};

void BuildMatchmakingWaitingTexts(Node node);

}  // namespace tresk::match
