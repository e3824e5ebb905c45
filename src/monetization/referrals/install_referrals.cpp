/*
 * Wires invitations between friends into the app. A service listens for opened links, an inbox
 * handler turns referral rewards into messages, and two popups redeem them, one for each side. The
 * profile part adds the button through which a player sends a link of their own.
 */
#include "monetization/referrals/install_referrals.h"

#include "foundation/device/native_text_sharer.h"
#include "monetization/referrals/referral_links.h"
#include "monetization/referrals/referral_reward_message.h"
#include "navigation/screens.h"
#include "platform/engine/services/settings.h"
#include "social/profile/profile_slots.h"
#include "support/inbox/notification_handler.h"
#include "support/links/dynamic_links.h"
#include "ui/kit/kit.h"

namespace tresk::monetization {
namespace {

void BuildInviteButton(Node slot, Node) {
  // The two sharers live on this column's node, apart from the button, which only calls into them.
  const auto referral = kit::Column(slot, "Referral");
  auto& sharer = referral.node.Add<ReferralLinkSharer>();
  sharer.textSharer = referral.node.Add<NativeTextSharer>();
  sharer.linkCreator = Shared<support::FirebaseDynamicLinkCreator>();
  sharer.baseLink = Settings::Get("referrals.inviteLink", "https://tresk.example/invite");
  // This is a text key, not the text: Share looks it up when the player taps.
  sharer.shareText = "FriendsRAF_ShareText";
  kit::SecondaryButton(
      slot, "Invite",
      {.label = "FriendsRAF_Invite", .onClick = {sharer, &ReferralLinkSharer::ShareReferralLink}});
}

}  // namespace

void InstallReferrals(AppBuilder& app) {
  app.AddService<ReferralLinkChecker>();
  support::AddNotificationHandler<ReferralNotificationHandler>(app,
                                                               support::NotificationType::Referral);
  // The panel names must match the forms listed in ReferralRewardMessage, which opens its popup by
  // name. One builder makes both, and the flag picks texts and reward.
  navigation::AddPopup(app, kReferrerPopup,
                       [](Node popup) { BuildReferAFriendPopup(popup, true); });
  navigation::AddPopup(app, kRefereePopup,
                       [](Node popup) { BuildReferAFriendPopup(popup, false); });
  app.Add(social::ProfilePart{.slot = social::ProfileSlot::Account, .build = BuildInviteButton});
}

}  // namespace tresk::monetization
