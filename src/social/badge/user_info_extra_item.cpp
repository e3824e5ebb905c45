/*
 * Keeps the signed-in player's badge in the top bar up to date and opens their profile on a tap.
 * User events refill it unconditionally, while navigation refills it only for another id or name.
 */
#include "social/badge/user_info_extra_item.h"

#include "cloud/i_user_manager.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/scene/registry.h"
#include "social/badge/own_badge.h"
#include "social/counters/xp_user_panel.h"
#include "store/top_bar/top_bar.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"

namespace tresk::social {

void UserInfoExtraItem::Awake() {
  ExtraItem::Awake();
  const auto users = ServiceLocator::UserManager();
  // Forced, because a change of experience or club leaves the id and name as they were, and the
  // comparison in `Fill` would miss it.
  users->OnGSDone.Subscribe(this, [this] { Fill(true); });
  users->OnUserChanged.Subscribe(this, [this] { Fill(true); });
}

void UserInfoExtraItem::Fill(bool force) {
  const auto users = ServiceLocator::UserManager();
  // The record that the last run saved has no live values to show yet.
  if (!users->GSIsDone()) return;
  const auto user = users->CurrentUser();
  if (force || lastUserId_ != user->UserId || lastUserName_ != user->name) userInfo->Fill(user);
  // Stored after forced fills too, so the next navigation does not repeat the work.
  lastUserId_ = user->UserId;
  lastUserName_ = user->name;
}

void UserInfoExtraItem::OnClick() {
  const auto navigator = ServiceLocator::Navigator();
  // On a blocked panel the tap ends here, before the hooks are told. The list starts with the
  // profile itself, so a tap there does not open it again.
  if (blockNavOnPanels.Contains(navigator->CurrentPanel)) return;
  navigation::OpenOnceIn(kOwnProfilePanel).Forget();
  for (const ProfileBadgeTap& hook : Registry<ProfileBadgeTap>::All()) hook.tapped();
}

void UserInfoExtraItem::AddToBlockNav(std::string panelID) {
  if (!panelID.empty()) blockNavOnPanels.Add(std::move(panelID));
}

// The item counts as busy for as long as the experience counter celebrates a gain.
bool UserInfoExtraItem::IsBusy() const { return experience->IsCelebrating(); }

void BuildTopBarBadge(Node node) {
  auto& item = node.Add<UserInfoExtraItem>();
  item.extraItemId = store::ExtraItemProxy::EXTRA_ITEM_USER_INFO;
  // An experience gain brings it in alone, over a title or a dimmed screen: with its own bar.
  const Node row = store::FurnishTopBarItem(item, anchor::kTopLeft, 292, 0, true);
  const auto parts = BuildOwnBadge(row);
  item.userInfo = parts.badge;
  item.experience = parts.experience;
  item.navButtons.Add(kit::Tappable(row, {item, &UserInfoExtraItem::OnClick}));
  store::ShowOverTopBarPanels(item, true);
}

}  // namespace tresk::social
