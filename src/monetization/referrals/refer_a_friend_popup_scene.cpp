/*
 * Builds the reward popup for either side of an invitation and hands its text fields to the
 * ReferAFriendPopup component. The component fills them when the popup opens with a context, and
 * its button redeems the message.
 */
#include "monetization/referrals/referral_reward_message.h"
#include "navigation/screens.h"
#include "ui/kit/kit.h"

namespace tresk::monetization {

void BuildReferAFriendPopup(Node popup, bool isReferrer) {
  auto& filler = navigation::AddFiller<ReferAFriendPopup>(popup);
  // Leaving the panel puts the multiplier back to 1, so a count of friends does not linger in a
  // popup that stays built.
  navigation::PanelOf(popup).OnExit.Subscribe(filler, &ReferAFriendPopup::ExitPanel);
  filler.isReferrer = isReferrer;
  // What the server pays for one friend.
  filler.baseReward = isReferrer ? 2000 : 1000;
  // Both keys are stored because the number of friends is known only when the popup opens;
  // EnterPanel then picks one.
  filler.dynamicTextLeanKey_singular =
      isReferrer ? "FriendsRAF_Referrer_Singular" : "FriendsRAF_Referee_Singular";
  filler.dynamicTextLeanKey_plural =
      isReferrer ? "FriendsRAF_Referrer_Plural" : "FriendsRAF_Referee_Plural";
  const auto card = kit::PopupCard(
      popup, {.title = isReferrer ? "FriendsRAF_Referrer_Title" : "FriendsRAF_Referee_Title"});
  kit::Icon(card, "Gift", {.sprite = "gift", .size = 160});
  const auto amount = kit::Row(card, "Reward", {.gap = kit::kTight});
  kit::Icon(amount, "Coins", {.sprite = "coins", .size = 64});
  // The zero is a placeholder until EnterPanel writes base reward times friends.
  filler.rewardQtyText = kit::Number(amount, "Quantity", kit::Literal("0"));
  filler.dynamicText = kit::Body(card, "Explanation", filler.dynamicTextLeanKey_singular);
  filler.rewardButton = kit::Button(card, "Redeem",
                                    {.label = "FriendsRAF_RedeemReward",
                                     .hue = kit::Hue::Gold,
                                     .onClick = {filler, &ReferAFriendPopup::RewardButton}});
}

}  // namespace tresk::monetization
