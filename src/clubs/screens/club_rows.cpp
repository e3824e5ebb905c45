/*
 * Lays out one join request: the player's badge grows into the width the two buttons leave, and
 * each button runs the action handed in. The user must not be null, since the row's name is read
 * from it.
 */
#include "clubs/screens/club_rows.h"

#include "data/user/tresk_user.h"
#include "social/badge/user_info_panel.h"
#include "ui/kit/kit.h"

namespace tresk::clubs {

void BuildRequestRow(Node list, const Ref<data::TreskUser>& user, Action<> accept,
                     Action<> refuse) {
  const auto row = kit::ListRow(list, "Request_" + user->DisplayName(), {.height = 112});
  auto& badge = social::BuildBadge(row, "Badge", 80);
  kit::place::Grow(badge.GetNode(), 1);
  badge.Fill(user);
  kit::IconButton(
      row, "Refuse",
      {.icon = "close", .hue = kit::Hue::Red, .size = 72, .onClick = std::move(refuse)});
  kit::IconButton(row, "Accept", {.icon = "check", .size = 72, .onClick = std::move(accept)});
}

}  // namespace tresk::clubs
