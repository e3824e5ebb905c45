#include "multiplayer/invites/invite_table.h"

#include "cloud/records/match_records.h"
#include "data/config/records/social_configs.h"
#include "data/config/tresk_config.h"
#include "data/tables/tables_service.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "match/join/join_room_controller.h"
#include "match/join/match_args.h"

namespace tresk::multiplayer {
namespace {

constexpr std::string_view kGroupPrefix = "Table_";
/// The highest target that a challenge may set, as the server bounds it.
constexpr int kMostPoints = 31;

/// "normal" and "treskone" stand for the first table of their kind.
std::string TableIdOfGroup(const ChallengeData& challenge, int userLeague) {
  const auto args = challenge.MatchArgs.As<match::TreskMatchArgs>();
  if (!args || !args->MatchmakingGroup.starts_with(kGroupPrefix)) return {};
  std::string id = args->MatchmakingGroup.substr(kGroupPrefix.size());
  const bool treskone = id == data::TableConfig::SHORTCODE_TRESKONE;
  if (!treskone && id != data::TableConfig::SHORTCODE_NORMAL) return id;
  const auto tables = Services::Get<data::ITreskKorvexTablesService>()->GetFromMode(
      userLeague, data::PlayMode::Multiplayer, args->NumberOfPlayers, treskone,
      /*onlyVisible=*/false, /*sorted=*/true);
  return tables.IsEmpty() ? id : tables.First()->id;
}

void ApplyRule(const Json& customData, std::string_view key, bool& flag) {
  if (const Json* value = customData.Find(key); value && value->IsBool()) flag = value->AsBool();
}

}  // namespace

Ref<data::TableConfig> GetTableFromChallenge(const ChallengeData& challenge, int userLeague) {
  const Json& data = challenge.CustomData;
  std::string id = data["tableId"].IsString() ? data["tableId"].AsString() : std::string();
  if (id.empty()) id = TableIdOfGroup(challenge, userLeague);
  // Each lookup is a table of its own, so the rules below reach this challenge's match only.
  auto table = Services::Get<data::ITreskKorvexTablesService>()->GetFromId(userLeague, id);
  if (!table) return {};
  ApplyRule(data, "tableRuleNapola", table->rules.Napola);
  ApplyRule(data, "tableRuleGoldKing", table->rules.GoldKing);
  ApplyRule(data, "tableRuleAceTakesAll", table->rules.AceTakesAll);
  // A club challenge's target, where 0 is a quick match of one hand; any other invite keeps the
  // table's.
  if (const Json* points = data.Find("tablePointsToWin"); points && points->IsInteger()) {
    if (const int target = points->IntOr(-1); target >= 0 && target <= kMostPoints) {
      table->pointsToWin = target;
    }
  }
  return table;
}

std::string ModeKeyOf(const data::TableConfig& table) {
  if (table.rules.Treskone) return "Treskone";
  if (table.maxPlayers == 4) return "4Players";
  if (table.maxPlayers == 2) return "2Players";
  return {};
}

std::string RoleKeyOf(int position) {
  return position % 2 != 0 ? "MultiplayerInviteFoe" : "MultiplayerInviteAlly";
}

std::string_view EndToastOf(ChallengeState state) {
  switch (state) {
    case ChallengeState::Received:
    case ChallengeState::Active:
    case ChallengeState::Started:
      return {};
    case ChallengeState::Refused:
      return "InviteRefused";
    case ChallengeState::Cancelled:
      return "InviteCancelled";
    case ChallengeState::Expired:
      return "InviteTimedout";
  }
  throw ArgumentOutOfRangeError("challenge state");
}

bool LogFailedAcceptJoin(const ErrorPtr& error) {
  const auto accept = ServiceLocator::JoinRoomController()->LastJoinOperation();
  // A join refused, also for another one on its way or a match on the table, never reached the
  // accept.
  const bool notTheAccept =
      error.Is<match::JoinOperationException>() || error.Is<match::JoinBusyError>() ||
      error.Is<match::MatchInProgressError>() || (accept && !accept->Players.IsEmpty());
  if (!notTheAccept) return false;
  // A start that the server refused (a price raised since the invite's table was read, say) is no
  // fault of the game: the toast tells the player.
  if (error.Is<cloud::MatchDeniedException>()) {
    ServiceLocator::Log()->Warning("[INVITE] The server refused the invite's start: {0}",
                                   error.Message());
  } else {
    ServiceLocator::Log()->LogException(error);
  }
  return true;
}

bool ShowsRole() {
  const auto friends = data::RemoteConfig()->SyncFriendsConfig();
  return !friends || !friends->deactivatedBlocks.TreskoneChoice();
}

int InvitedPosition(const ChallengeData& challenge) {
  return challenge.CustomData["joinPlayerPosition"].IntOr(0);
}

Ref<data::TreskUser> InviterOf(const ChallengeData& challenge) {
  if (challenge.MatchOrder().IsEmpty()) return {};
  const auto& first = challenge.MatchOrder().First().ParticipantData();
  if (!first) return {};
  return data::TreskUser::FromMatchPlayer(first->PlayerId, first->Name, first->CustomData);
}

}  // namespace tresk::multiplayer
