#include "clubs/screens/club_rows.h"

#include "clubs/emblems/emblem_filler.h"
#include "clubs/model/team_controller.h"
#include "clubs/model/team_data.h"
#include "clubs/model/team_data_filler.h"
#include "clubs/screens/club_screens.h"
#include "data/user/tresk_user.h"
#include "social/badge/user_info_panel.h"
#include "ui/kit/kit.h"

namespace tresk::clubs {

void BuildTeamRow(Node list, const TeamData& team) {
  const auto row =
      kit::ListRow(list, "Team_" + team.Name(),
                   {.height = 112, .onClick = Action<>(kNoOwner, [id = team.ID()] {
                                     if (!NavigationBusy()) {
                                       Shared<TeamController>().OpenSpecificTeamInfo(id);
                                     }
                                   })});
  auto& filler = row.node.Add<TeamDataFiller>();
  filler.emblemFiller = BuildEmblem(row, "Emblem", 84);
  const auto words = kit::Column(row, "Words", {.gap = 2, .align = anchor::kLeft});
  words.Grow();
  filler.teamName = kit::Heading(words, "Name", {}, {.align = kit::Align::Left, .oneLine = true});
  const auto details = kit::Row(words, "Details", {.gap = 8, .align = anchor::kLeft});
  kit::Glyph(details, "MembersIcon", "people", {.size = 32});
  filler.membersCount = kit::Caption(details, "Members");
  if (!team.Open()) kit::Tag(row, "Private", "Teams_Private", kit::Hue::Blue);
  filler.Fill(team);
}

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
