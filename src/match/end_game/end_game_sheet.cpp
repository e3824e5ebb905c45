/*
 * Fills the score sheet shown after a hand. The sheet's Fill sets the title and target, then maps
 * screen sides to teams so that the player's team comes first. Names follow the seats on the
 * screen, while scores are looked up by team. Each detail row then measures both teams in that
 * same order and marks the higher value.
 */
#include "match/end_game/end_game_sheet.h"

#include "data/tables/table_config.h"
#include "data/user/tresk_user.h"
#include "platform/engine/services/localization.h"

namespace tresk::match {
namespace {

// Past the first two cases, the result's number is compared with the team's index, so the two
// numberings must agree.
std::string TitleOf(const rules::TreskEndGame& endGame, int playerTeam) {
  switch (endGame.Result) {
    case rules::MatchResult::Unfinished:
      return Localization::Text("EndGame_Hand", static_cast<int>(endGame.PreviousScores.size()));
    case rules::MatchResult::Draw:
      return Localization::Text("EndGame_Draw");
    default:
      return Localization::Text(static_cast<int>(endGame.Result) == playerTeam ? "EndGame_Won"
                                                                               : "EndGame_Lost");
  }
}

/// One a line, in the order of the seats on this screen.
std::string NamesOf(const ICurrentRoom& room, int side) {
  // With four players, side 0 takes seats 0 and 2, and side 1 takes seats 1 and 3.
  const auto players = room.GetPlayers();
  List<std::string> names;
  for (int seat = side; seat < players.Count(); seat += 2) {
    const auto& name = players[room.GetExternalPlayerIndex(seat)]->name;
    names.Add(seat == 0 ? Localization::Text("EndGame_You")
                        : Text::Literal(data::TreskUser::FormatUserName(name)));
  }
  return Join("\n", names);
}

}  // namespace

void EndGameDetailRow::Fill(TeamValues teamScores) {
  // This holds a score, not a side: 3 and 1 give 3, while 2 and 2 give -1, which matches neither
  // cell, so nothing is ticked.
  winner = teamScores[0] == teamScores[1] ? -1 : std::max(teamScores[0], teamScores[1]);
  for (const int side : {0, 1}) {
    const bool wins = teamScores[side] == winner;
    cells[side].value->SetText(ToText(teamScores[side]));
    cells[side].value->color = wins ? winnerColor : otherColor;
    cells[side].tick.SetActive(wins);
  }
}

void EndGameSheet::Fill(const rules::TreskEndGame& endGame, const ICurrentRoom& room,
                        int playerTeam) {
  const auto table = room.Table();
  title->SetText(TitleOf(endGame, playerTeam));
  target->SetText(table->pointsToWin > 0 ? Localization::Text("EndGame_Target", table->pointsToWin)
                                         : Localization::Text("EndGame_SingleHand"));

  // For team 1 this is {1, 0}, so the left side reads index 1.
  const TeamValues teams{playerTeam, 1 - playerTeam};
  const TeamValues matchScores = EndGameExtensions::GetMatchScores(endGame);
  for (const int side : {0, 1}) {
    sides[side].names->SetText(NamesOf(room, side));
    sides[side].matchScore->SetText(ToText(matchScores[teams[side]]));
    sides[side].handScore->SetText(Format("+{0}", endGame.score.TotalScores.at(teams[side])));
  }

  const auto& scores = endGame.score.teamScores;
  for (const auto& row : rows) {
    // A row without a variant shows at every table.
    row->GetNode().SetActive(!row->variant || table->rules.*row->variant);
    row->Fill({row->measure(*scores.at(teams[0])), row->measure(*scores.at(teams[1]))});
  }
}

}  // namespace tresk::match
