#pragma once

#include "navigation/authorities/authority.h"
#include "navigation/authorities/entry_points.h"
#include "navigation/contexts/panel_context.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Text;
}

namespace tresk::clubs {

struct TeamSendJoinRequestPopupContext;
struct TeamNotificationJoinResponsePopupContext;

/// Asks before a request to join a private club is sent.
class TeamSendJoinRequestPopupFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void SendJoinRequest();

  Handle<Text> infoMessage;

 private:
  Ref<TeamSendJoinRequestPopupContext> context_;
};

/// Says that the request went, and closes by itself.
class TeamSendJoinRequestSuccessPopupFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);

  float duration = 1.5F;

 private:
  Promise<> CloseLater();
};

/// The answer to the player's own request to join a club.
class TeamNotificationJoinResponsePopupFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void Go();

  Handle<Text> message;
  Handle<Text> buttonText;

 private:
  Promise<> Load(Ref<TeamNotificationJoinResponsePopupContext> context);
  Promise<> GoToClub();

  Ref<TeamNotificationJoinResponsePopupContext> context_;
};

/// Offers the answer to the player's request on entering home.
class TeamJoinResponseAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  float Priority() const override { return 900; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint& entryPoint,
                                         navigation::AuthorityRunner& runner) override;

 protected:
  List<std::string> RelatedPanelNames() const override {
    return {"TeamNotificationJoinResponse_Popup"};
  }
};

void BuildTeamNotificationJoinResponsePopup(Node popup);
/// A friend's invitation into a club, from the inbox.
void BuildTeamInvitePopup(Node popup);

}  // namespace tresk::clubs
