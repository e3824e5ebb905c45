#pragma once

#include "cloud/presence/online_status_manager.h"
#include "platform/engine/scene/component.h"

namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk {
class Slider;
class Text;
}  // namespace tresk
namespace tresk::data {
class TableConfig;
}
namespace tresk::match {
class IJoinOperationContext;
struct InviteData;
}  // namespace tresk::match
namespace tresk::multiplayer {

class IKorvexMultiplayerConfig;

/// "Invite Sent Popup": the friend who is invited, to which table and as what, while the invite
/// runs out. It runs the join of its context, and the player may call the invite off until the
/// friend accepts.
class InviteSentPopupFiller final : public Component {
 public:
  void Inject(Container& container) override;
  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<match::IJoinOperationContext> context);
  void OnExit() { Exit(); }

  void CancelInvite(bool expired);
  void CancelByPlayer() { CancelInvite(false); }
  /// Stops the countdown, and fills the bar again.
  void Exit();

  Handle<ui::UserInfoPanel> friendBadge;
  Handle<Slider> timerBar;
  Node cancelButton;
  Node tablePlaceholder;
  Node roleRow;
  Handle<Text> roleText;

 private:
  void OnStatusChanged(const cloud::OnlineStatusManager::Statuses& statuses);
  Promise<> RefillFriend();
  Routine Countdown(Ref<data::TableConfig> table);
  /// The running join of an invite, or the last one once it is done.
  bool InviteAnswered() const;
  float TimeoutSeconds() const;

  Handle<IKorvexMultiplayerConfig> config_;
  Ref<match::InviteData> invite_;
  RoutineHandle countdown_;
};

void BuildInviteSentPopup(Node popup);

}  // namespace tresk::multiplayer
