/*
 * Builds what a player's badge shows from their record, and refills a shown badge when that player
 * changes. FaceOf answers once with a filled BadgeFace, while FollowChanges subscribes to the user
 * manager's change event. Both work without a user manager: the first then uses the record as
 * given, the second returns an empty subscription.
 */
#include "cloud/users/badge_players.h"

#include "cloud/i_user_manager.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "platform/base/text.h"
#include "platform/engine/scene/container.h"
#include "ui/badge/user_info_panel.h"
#include "ui/format/string_extensions.h"

namespace tresk::cloud {
namespace {

class BadgePlayers final : public RefCounted, public ui::IBadgePlayers {
 public:
  ui::BadgeFace FaceOf(Ref<RefCounted>& player, const ui::BadgeOptions& options) override {
    auto user = player.As<data::TreskUser>();
    if (!user) return {};
    const auto users = ServiceLocator::UserManager();
    // A record equal to the signed-in player's gives way to the live one, also in the caller's
    // `player`, which is passed by reference for this.
    if (users && user->Equals(users->CurrentUser())) {
      user = users->CurrentUser();
      player = Ref<RefCounted>(user);
    }
    if (user->UserId.empty()) return {};

    ui::BadgeFace face{.userId = user->UserId, .fullName = user->name};
    const std::string name =
        options.ignoreFormatUserName ? user->name : data::TreskUser::FormatUserName(user->name);
    // A guest's name is the game's own word and a number, in any language: nothing to shorten.
    const bool guest = Contains(user->name, data::TreskUser::kGuestMarker);
    face.name = guest ? name : ui::StringExtensions::CensorUserName(name);
    face.golden = !options.ignoreGoldenName && user->HasGoldenName();
    if (StartsWithIgnoreCase(user->UserId, "server-") && !user->name.empty()) {
      // The prefix ensures a hyphen to split at: "server-42" gives "42".
      face.botId = Split(user->UserId, '-')[1];
    }
    face.avatarUrl = user->avatarUrl;
    const data::TeamUserData& club = user->Team();
    face.inClub = club.Valid();
    face.clubName = club.name;
    face.clubLogo = club.logo ? club.logo->ToString() : std::string();
    face.hasBadges = user->HasBadges();
    face.badges = user->Badges();
    face.level = user->Level();
    const IntRange range = user->ExperienceRange();
    face.experience = user->Experience();
    face.levelStart = range.min;
    face.levelEnd = range.max;
    face.chatBanned = user->ChatBanned();
    face.league = user->League().CurrentLeague();
    return face;
  }

  Subscription FollowChanges(ui::UserInfoPanel& badge) override {
    const auto users = ServiceLocator::UserManager();
    if (!users) return {};
    const Handle<ui::UserInfoPanel> shown = badge;
    return users->OnUserChanged.Subscribe(badge, [shown](const data::UserChangedEventArgs& change) {
      const auto user = shown->Shown().As<data::TreskUser>();
      // The badge may by now show somebody else, so its player is read anew at each change.
      if (!user || !user->Equals(change.oldValue)) return;
      // Only a gained or lost golden name refills the badge; other changes leave it as it is.
      if (change.oldValue->HasGoldenName() != change.newValue->HasGoldenName()) {
        shown->Fill(change.newValue);
      }
    });
  }
};

}  // namespace

void BindBadgePlayers(Container& container) {
  container.BindSingle<ui::IBadgePlayers, BadgePlayers>();
}

}  // namespace tresk::cloud
