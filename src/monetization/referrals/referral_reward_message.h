#pragma once

#include <string>

#include "data/user/tresk_user.h"
#include "navigation/contexts/panel_context.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/text/text.h"
#include "support/inbox/notification.h"
#include "support/inbox/notification_handler.h"

namespace tresk::monetization {

inline constexpr char kReferrerPopup[] = "ReferAFriendPopup";
inline constexpr char kRefereePopup[] = "ReferAFriendRefereePopup";

/// One of the two reward popups, by the panel that shows it.
struct ReferAFriendPopupForm {
  bool isReferrer = false;
  std::string panel;
};

/// A referral reward in the inbox: friends who accepted the player's invitation, or the
/// invitation that the player accepted. Its popup redeems it, once.
class ReferralRewardMessage : public support::TreskGenericNotification {
 public:
  void Fields(Archive& field);

  support::NotificationType Type() const override { return support::NotificationType::Referral; }
  bool IsVisible() const override { return true; }
  bool Deleted() const override { return deleted; }
  void SetDeleted(bool value) override { deleted = value; }
  bool Claimed() const override { return claimed; }
  void SetClaimed(bool value) override { claimed = value; }
  bool Read() const override { return false; }
  void SetRead(bool) override {}
  /// Now, whenever it is asked.
  DateTime Created() const override;
  int SortOrder() const override { return support::NotificationsSortOrder::Referral; }
  void Populate(support::INotificationListElement& row) override;
  void CleanUp(support::INotificationListElement& row) override;
  bool TriggerAuthority() const override { return false; }

  /// Opens the popup; a referral has no read state.
  Promise<> OnReadNotification() override;
  void OpenPopup();
  /// Ignored while one runs, and after one that failed.
  Promise<> Redeem();
  /// The form of `popups` that is this message's.
  const ReferAFriendPopupForm* Popup();

  bool isReferrer = false;
  std::string rewardId;
  std::string referredBy;
  List<std::string> referrals;
  Ref<data::TreskUser> referrerUser;
  List<ReferAFriendPopupForm> popups{{true, kReferrerPopup}, {false, kRefereePopup}};
  bool redeeming = false;
  support::INotificationListElement* listElement = nullptr;
  bool deleted = false;
  bool claimed = false;

 private:
  const ReferAFriendPopupForm* popup_ = nullptr;
};

/// The inbox's referral rewards, code 22001.
class ReferralNotificationHandler : public SharedAsset, public support::ServerKeptHandler {
 public:
  ReferralNotificationHandler();
  /// Throws `FormatError` for a content that is no referral.
  static Ref<ReferralRewardMessage> ConvertToNotification(const net::ApiNotification& raw);
};

/// What a reward popup shows: the message it redeems, and for how many friends.
struct ReferAFriendContext : RefCounted, navigation::IPanelContext {
  Ref<ReferralRewardMessage> message;
  int multiplier = 1;
};

/// The reward popup of either form: the reward for so many friends, and its redeem button.
class ReferAFriendPopup : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void EnterPanel();
  void ExitPanel();
  void RewardButton();

  int RewardMultiplier() const { return rewardMultiplier_; }
  void SetRewardMultiplier(int value) { rewardMultiplier_ = value; }

  bool isReferrer = false;
  Handle<Button> rewardButton;
  Handle<Text> rewardQtyText;
  Handle<Text> dynamicText;
  std::string dynamicTextLeanKey_singular;
  std::string dynamicTextLeanKey_plural;
  int64_t baseReward = 0;

 private:
  Ref<ReferralRewardMessage> message_;
  int rewardMultiplier_ = 1;
};

void BuildReferAFriendPopup(Node popup, bool isReferrer);

}  // namespace tresk::monetization
