#pragma once

#include "multiplayer/challenges/challenge_data.h"
#include "platform/engine/scene/component.h"

namespace tresk::match {
class JoinRoomController;
}
namespace tresk::support {
class NotificationController;
}

namespace tresk::match {
class IMultiplayer;
}

namespace tresk::multiplayer {

using match::IMultiplayer;

inline constexpr char kInvitePopup[] = "InvitePopup";

/// Hears every challenge for the whole run, and decides what becomes of it: a friend's invite
/// opens "InvitePopup" once the player has reached home, a club's challenge is joined at once, and
/// the end of a challenge is told with a toast.
class InviteListener final : public Component {
 public:
  void Inject(Container& container) override;
  void Start() override;
  void OnDestroy() override;

  bool ReachedHome() const { return reachedHome_; }

 private:
  Routine Attach();
  void HearSocket();
  void OnEndTransition(std::string from, std::string to);
  void OnChallengeReceived(const Ref<ChallengeData>& challenge);
  void OnInvitation(const Ref<ChallengeData>& challenge);
  static bool InvitePopupShows();
  void Refuse(const ChallengeData& challenge);
  void AbortJoinOf(const ChallengeData& challenge);
  Promise<> OpenWhenHome(Ref<ChallengeData> challenge);

  Handle<Container> container_;
  Handle<IMultiplayer> multiplayer_;
  Handle<match::JoinRoomController> jrc_;
  Handle<support::NotificationController> notifications_;
  bool reachedHome_ = false;
  /// The last challenge that ended, which an invite that waits to be shown may be.
  std::string endedInvite_;
  /// The last invite given to "InvitePopup".
  std::string shownInvite_;
};

}  // namespace tresk::multiplayer
