#pragma once

#include <string>

#include "clubs/donations/donation_records.h"
#include "navigation/contexts/panel_context.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/scene/component.h"

namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk {
class Button;
class Text;
}  // namespace tresk

namespace tresk::data {
class TreskUser;
}

namespace tresk::ui {
class TimerController;
}

namespace tresk::clubs {

class TreskNotificationDonationDirect;
class TeamMemberListDonationScroller;

struct DonationReceivedPopupContext : RefCounted, navigation::IPanelContext {
  std::string SenderDisplayName;
  int DonationValue = 0;
  Ref<TreskNotificationDonationDirect> Notification;
};

struct DonationSentPopupContext : RefCounted, navigation::IPanelContext {
  Ref<data::TreskUser> userFrom;
  Ref<data::TreskUser> userTo;
};

/// The club's donate button: the popup to send tokens, or the one to unlock the wait, or the one
/// that says today's unlocks are used up.
class TokenDonationClick : public Component {
 public:
  void OnClick();
  /// The same flow for a screen that has its own donate button.
  static void Donate();

 private:
  static Promise<> OpenOrTell();
  static Promise<> Open();
};

/// The amount to send, and the members to send it to.
class DonationClubSendTokensPopupFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void OnClick_NextTokenAmount();
  void OnClick_PrevTokenAmount();

  Handle<Text> currentTokens;
  Handle<Text> tokensToSend;
  Handle<TeamMemberListDonationScroller> membersScroll;

 private:
  Promise<> Step(int by);
  Promise<> ShowAmount();

  int _indexTokensToSend = 0;
};

/// One member of the send popup: the donate button, or how long until the member may receive.
class TeamMemberListDonation : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<data::TreskUser> member, DonationUserCooldown cooldown, int index);
  void OnClick_Donate();
  void Clear();

  Handle<ui::UserInfoPanel> userInfo;
  Node background;
  Handle<Text> userName;
  Handle<ui::TimerController> nextDonationTimer;
  Node donateButton;
  Node donateButtonDisabled;

 private:
  void TimerEnded();
  Promise<> Do_Donate(Ref<data::TreskUser> member);

  Ref<data::TreskUser> currentUser;
  Subscription timerEnds_;
};

/// The club's members with their cooldowns, for the send popup; a member whose cooldown is not
/// known is left out.
class TeamMemberListDonationScroller : public Component {
 public:
  struct ClubMemberDonationEntry {
    Ref<data::TreskUser> user;
    DonationUserCooldown donationStatus;
  };

  void Fill(List<Ref<data::TreskUser>> members);
  void Clear();

  Node list;

 private:
  Promise<> Build(List<Ref<data::TreskUser>> members);
};

class DonationSentPopupFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);

  Handle<ui::UserInfoPanel> userInfoPanel_From;
  Handle<ui::UserInfoPanel> userInfoPanel_To;
  Node tokens;

 private:
  Ref<DonationSentPopupContext> currentContext;
};

/// Closes the sent popup once its tokens have flown.
class DonationSentTokensAnimator : public Component {
 public:
  void Play();

 private:
  Promise<> Fly();
};

class DonationReceivedPopupFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void OnClick_Redeem();

  Handle<Text> message;
  Handle<Text> tokensValue;
  Node timerMessage;
  Handle<ui::TimerController> timer;
  /// Shows the redeem's wait.
  Node redeemButton;

 private:
  Promise<> ShowCooldown();
  Promise<> DoRedeem();

  Ref<DonationReceivedPopupContext> _ctx;
};

class DonationCooldownUnlockPopupFiller : public Component {
 public:
  /// When the popup is entered.
  void Fill() { OnEnter(); }
  void OnEnter();
  void OnClick_Confirm();

  Handle<Text> costValue;
  Handle<ui::TimerController> timer;
  /// Shows the unlock's wait.
  Node confirmButton;

 private:
  Promise<> Draw();
  Promise<> DoResetCooldown();
};

class DonationCooldownMaxPopupFiller : public Component {
 public:
  void Fill() { OnEnter(); }
  void OnEnter();

  Handle<Text> timeAvailableValue;
  Handle<ui::TimerController> timer;

 private:
  Promise<> Draw();
};

/// The price of the next unlock: by the unlocks of the day of the last one, or the first price.
int64_t UnlockPrice(const List<backend::PaymentAmount>& prices,
                    const DonationUserCooldown& cooldown, DateTime now);

void InstallDonationPopups(AppBuilder& app);

}  // namespace tresk::clubs
