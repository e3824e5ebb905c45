/*
 * Builds the player's own badge with its experience counter, works out the progress within a
 * level, and supplies the actions behind taps on a badge. The actions reach the badge code through
 * the container binding.
 */
#include "social/badge/own_badge.h"

#include "foundation/services/service_locator.h"
#include "navigation/contexts/panel_context.h"
#include "navigation/navigator.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/scene/container.h"
#include "social/counters/xp_user_panel.h"

namespace tresk::social {
namespace {

class BadgeTaps final : public RefCounted, public ui::IBadgeTaps {
 public:
  void OpenProfile(const Ref<RefCounted>& player) override {
    const auto user = player.As<data::TreskUser>();
    // The interface passes a plain counted object, so one that is not a user ends here without
    // opening anything.
    if (!user) return;
    using Args = navigation::GenericPanelContextProviderArgs<Ref<data::TreskUser>>;
    ServiceLocator::Navigator()->OpenWith("NewUserProfilePopup", MakeRef<Args>(user));
  }

  void OpenClub(const Ref<RefCounted>& player) override {
    const auto user = player.As<data::TreskUser>();
    if (!user || !user->HasTeam()) return;
    ServiceLocator::Navigator()->OpenWith(
        "TeamInfoPanel", MakeRef<navigation::StringPanelContextProviderArgs>(user->Team().id));
  }
};

}  // namespace

float LevelProgress(const data::TreskUser& user) {
  const IntRange range = user.ExperienceRange();
  // An empty or reversed range would divide by zero or turn the sign, so it counts as no progress.
  if (range.max <= range.min) return 0;
  // Measured from the start of the level: 150 in a range of 100 to 300 gives 50 / 200 = 0.25. The
  // casts prevent an integer division, which would give 0 here.
  return static_cast<float>(user.Experience() - range.min) /
         static_cast<float>(range.max - range.min);
}

OwnBadge BuildOwnBadge(Node row) {
  auto& badge = row.Add<ui::UserInfoPanel>();
  const ui::BadgeParts parts = ui::FurnishBadge(badge, row, 88);
  auto& experience = parts.row.Add<XPUserPanel>();
  experience.icon = parts.star;
  experience.level = parts.level;
  experience.xpBar = parts.bar;
  // The swings shrink and end at 0 degrees, so the row is left upright.
  experience.userInfoAnimator = parts.row.Add<Animator>(AnimatorController().OneShot(
      "Shake", {anim::Rotate(0).To(5, 0.07f).To(-4, 0.1f).To(2, 0.1f).To(0, 0.1f)}));
  return {badge, experience};
}

void BindBadgeTaps(Container& container) { container.BindSingle<ui::IBadgeTaps, BadgeTaps>(); }

}  // namespace tresk::social
