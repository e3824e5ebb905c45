#pragma once

#include "multiplayer/challenges/challenge_data.h"
#include "platform/engine/scene/component.h"

namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk {
class Text;
}
namespace tresk::data {
class TableConfig;
class TreskUser;
}  // namespace tresk::data
namespace tresk::match {
class IMultiplayer;
struct JoinOperationArgs;
}  // namespace tresk::match
namespace tresk::multiplayer {

struct ChallengeContext;
using match::IMultiplayer;
class IKorvexMultiplayerConfig;

/// "InvitePopup": a friend's invite, who sends it, to which table, for what stake. It closes by
/// itself when the invite ends or is left unanswered for the challenge's time. An invite accepted
/// just as it ends is told as gone, like one that runs out.
class InviteReceivedFiller final : public Component {
 public:
  struct Cost {
    Node row;
    Handle<Image> icon;
    Handle<Text> amount;
  };

  void Inject(Container& container) override;
  void Fill(Ref<multiplayer::ChallengeContext> context);
  void OnExit();

  void AcceptCurrent();
  void DeclineCurrent();

  Handle<ui::UserInfoPanel> inviterBadge;
  Node roleRow;
  Handle<Text> roleText;
  Node tablePlaceholder;
  Cost fee;
  Cost bet;
  Node freeMarker;
  Node spinner;
  Node buttons;

 private:
  void OnInviteStateChanged(const ValueChangedEventArgs<ChallengeState>& change);
  void OnChallengeReceived(const Ref<ChallengeData>& news);
  Promise<> Accept(match::JoinOperationArgs args);
  std::string_view FailedAcceptToast(const ErrorPtr& error) const;
  void Forget();
  void StopCountdown();
  void Close();
  Routine CloseWhenFree();
  Routine Countdown();
  Routine ShowTable(Ref<data::TableConfig> table);
  Routine FillBadge(Ref<data::TreskUser> inviter);
  int TimeoutSeconds() const;

  Handle<IMultiplayer> multiplayer_;
  Handle<IKorvexMultiplayerConfig> config_;
  Ref<ChallengeData> challenge_;
  RoutineHandle countdown_;
  RoutineHandle closing_;
  /// From the tap on Accept until the join ends, behind the join's own spinner.
  bool accepting_ = false;
  /// How the invite ended while it was being accepted.
  Optional<ChallengeState> endedAs_;
};

void BuildInviteReceivedPopup(Node popup);

}  // namespace tresk::multiplayer
