/*
 * Shows a club's summary in whichever widgets the panel has wired. The context and membership
 * overloads both end in the `TeamData` one, which tests each part before writing to it, so a
 * layout may leave parts out.
 */
#include "clubs/model/team_data_filler.h"

#include "clubs/emblems/emblem_filler.h"
#include "clubs/model/team_data.h"
#include "clubs/service/clubs_config.h"
#include "data/config/tresk_config.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/engine/text/text.h"
#include "ui/leagues/league_looks.h"

namespace tresk::clubs {

void TeamDataFiller::Fill(const Ref<navigation::IPanelContext>& context) {
  if (const auto shown = context.As<ITeamDataContext>()) Fill(shown->ClubTeamData());
}

void TeamDataFiller::Fill(const TeamData& team) {
  if (membersCount) {
    const auto config = data::RemoteConfig()->SyncClubsConfig();
    // Without a clubs configuration the maximum reads 0: a club of 12 shows "12/0".
    membersCount->SetText(
        Format("{0}/{1}", team.MembersCount(), config ? config->MembersMax() : 0));
  }
  if (emblemFiller) emblemFiller->Fill(team);
  if (minLeagueCrest) {
    // The crest of an earlier fill goes first, so that refilling doesn't stack two. The node stays
    // hidden when the looks aren't ready or build nothing.
    minLeagueCrest.DestroyChildren();
    const auto looks = ui::LeagueLooks();
    const bool shown = looks && looks->IsReady() &&
                       looks->Build(ui::LeaguePiece::Crest, team.MinLeague(), minLeagueCrest);
    minLeagueCrest.SetActive(shown);
  }
  if (teamName) teamName->SetText(ToUpper(team.Name()));
  if (teamDescription) teamDescription->SetText(team.Description());
  if (teamDescriptionContainer) {
    // A description of spaces alone counts as none.
    teamDescriptionContainer.SetActive(!Trim(team.Description()).empty());
  }
}

void TeamDataFiller::Fill(const data::TeamUserData& team) {
  Fill(TeamData::FromTeamUserData(team));
}

}  // namespace tresk::clubs
