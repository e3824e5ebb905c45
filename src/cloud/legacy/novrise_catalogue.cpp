/*
 * Holds a table that says, for an operation, which request to send, how its fields follow from the
 * arguments, and what to make of the answer. FindQuery has MakeQueries build it on first use and
 * hands out pointers into it. The small functions before the table are its building blocks: some
 * compute a request field, others shape an answer. Nothing is sent from here; whoever holds a
 * Query evaluates its fields and passes answer and arguments to its result. Two lists of further
 * operation names stand apart, and the three lookups do not consult one another.
 */
#include "cloud/legacy/novrise_catalogue.h"

#include "data/prizes/extended_prize.h"
#include "platform/base/archive.h"
#include "platform/base/text.h"

namespace tresk::cloud::novrise {
namespace {

// One string of names separated by spaces, which IsNotImplemented splits. The compiler joins the
// quoted pieces without adding anything, so each piece has to end with a space. Without the one
// after RedeemReward, the list would hold RedeemRewardConsumeChest and neither RedeemReward nor
// ConsumeChest would be found.
constexpr std::string_view kNotImplemented =
    "TreskEndMatch TreskEndMatchNonDurable TreskStartMatch SetDeviceAuthed RedeemReward "
    "ConsumeChest ConsumeRefundTable DonationRedeem DonationSend DonationResetCooldown "
    "DonationStatus RedeemDailyBonus VideoDailyBonus RedeemGameTicket RedeemRound "
    "RewardedVideos_Open GetPiggyBanks LR_GetStatusLast GetGlobalChampionsLeaderboard "
    "GetGlobalChampionsLeaderboardPosition TournamentGetStatus TournamentContinue "
    "TournamentRestart TournamentIntermediatePrizeReset GetNewWord WordGameSendLetter "
    "WordGameSendSolution AYCWGetStatus AYCWContinue AYCWReset SeasonPassGetStatus "
    "SeasonPassRedeem ZarovAzar_Dig Minigames_GetStatus FTUE_SeasonPass_Step "
    "FTUE_SetMultipleStep TutorialSkip GetTeamSettings CreateClubMatch AcceptClubMatch "
    "GetClubMatchInfo BulletinBoard_GetBoard BulletinBoard_SetBulletinOld "
    "BulletinBoard_SetBulletin AsyncMatchmakingGetJoinEventsConfigs AsyncMatchmakingJoinEvents "
    "AsyncMatchmakingJoinEvent TeamWar_IntermediatePrizesReset "
    "TeamWar_IntermediatePrizesIAPPurchase MedievalWar_RepairDonation MedievalWar_DragonFeed "
    "MedievalWar_GetChat MedievalWar_IntermediatePrizesReset "
    "MedievalWar_IntermediatePrizesIAPPurchase FatRaceAddResources FatRaceCompleteBoostMission "
    "FoodTruckDeleteIngredient FoodTruckExecuteAction FoodTruck_BuildTruck "
    "FoodTruck_ChangeRecipe FoodTruck_SpeedUpRecipe FoodTruck_OpenTruck FoodTruckStartRecipe "
    "FoodTruckRecipeRedeem FoodTruckGetMarket FoodTruckRefreshMarket FoodTruckMarketBuySlot "
    "FoodTruckMarketBuySlotContent FoodMarketAssistant_PurchaseOffer Friends_SetMessagesStatus "
    "Emoji_RestoreRedeem Emoji_Restore GetNotificationsStatus Notification_Read "
    "Notification_Delete Notification_Claim ";

// Follows the same layout as the list above, including the space at the end of each piece, and is
// read by GivesNoPromise.
constexpr std::string_view kWithoutPromise =
    "ReadBroadcastNotification DeleteBroadcastNotification GetBroadcastNotifications "
    "TombolaJoin TombolaGetStatus RedeemTombolaRevenues GetSuggestedTeams SearchTeams "
    "GetTeamInfo GetTeamPendingRequest JoinTeam ReplyRequestJoinTeam CreateTeam UpdateTeam "
    "LeaveTeam KickTeamMember SetTeamLeader SendTeamChat GetTeamChat ClubUpdateMotd "
    "ClubChangeGrade ClubIngredientRequestGetInfo ClubIngredientRequestDonation "
    "ClubIngredientDonate GetBlockedUserIds Friends_ListAll Friends_LoadUserData "
    "Chat_LoadMessages Chat_SendMessage FoodTruckGetIngredients ";

// Sends a flag as the text "True" or "False", capital first, instead of a JSON boolean. The
// argument has the same name as the field. The lambda keeps only the pointer to the name, so the
// name must outlive the Field, as a string literal does.
Field FlagAsText(const char* name) {
  return {name,
          [name](const Json& given) -> Json { return given[name].AsBool() ? "True" : "False"; }};
}

// Sends a flag as 1 or 0. The form belongs to the request and not to the argument: friendsOnly
// goes as text in TreskGetLeaderboard but as a number in TreskGetGenericLeaderboard, so the two
// helpers cannot be swapped.
Field FlagAsNumber(const char* name) {
  return {name, [name](const Json& given) -> Json { return given[name].AsBool() ? 1 : 0; }};
}

// Packs two arguments into the single nested reportData field. The argument called bans is sent as
// reportTypes, while playerId keeps its name.
Json ReportData(const Json& given) {
  return Json::Object({{"playerId", given["playerId"]}, {"reportTypes", given["bans"]}});
}

// Accepts the choice either as text, which passes unchanged, or as a number that is an index into
// the three names: 0 gives "none", 1 "feed" and 2 "attack". The order of the names is therefore
// part of the contract with callers, and a number has to lie between 0 and 2.
Json DragonChoice(const Json& given) {
  const Json& choice = given["choice"];
  // The array is a temporary, but the function returns by value, so the chosen element is taken
  // out before the array is gone.
  return choice.IsString() ? choice : Json::Array({"none", "feed", "attack"})[choice.AsInt()];
}

// For operations whose answer has no value for the caller. Many of these entries carry Delta,
// where the effect of the answer lies in the user's record and not in the result.
Json Nothing(const Json&, const Json&) { return {}; }
Json Whole(const Json& response, const Json&) { return response; }

// Yields one member of the answer without its wrapper: for GetBotProfile the caller gets what
// stands under "profile", not the object around it.
Result Member(const char* name) {
  return [name](const Json& response, const Json&) { return response[name]; };
}

// Yields a new object with just the listed members. It reuses Field, but here the value function
// is applied to the answer instead of the arguments. The pair {"Leaderboard", "leaderboard"} thus
// reads "leaderboard" from the answer and stores it as "Leaderboard", while a single name keeps
// its spelling.
Result Members(std::initializer_list<Field> members) {
  // The list is copied into a vector because the array behind an initializer_list ends with the
  // call's full expression, whereas the lambda is kept in the table and runs much later.
  return [fields = std::vector(members)](const Json& response, const Json&) {
    Json record = Json::Object();
    for (const Field& field : fields) record.Set(field.name, field.value(response));
    return record;
  };
}

// Replaces only null. A value such as false, 0 or an empty array is kept, so the fallback never
// hides something that the backend did send.
Json OrElse(const Json& value, const Json& fallback) { return value.IsNull() ? fallback : value; }

// Renames NeedsRewarding to EligibleForReward, and turns a null Referrees into an empty array so
// that the caller can go through it without a check.
Json Referrals(const Json& response, const Json&) {
  return Json::Object({{"EligibleForReward", response["NeedsRewarding"]},
                       {"Referrees", OrElse(response["Referrees"], Json::Array())}});
}

// Fills each null group with an empty value of its own kind: gameTickets and extraTickets are
// objects, specialTickets is an array. A fallback of the wrong kind would give the caller a
// different shape whenever a group is null.
Json Tickets(const Json& response, const Json&) {
  return Json::Object({{"gameTickets", OrElse(response["gameTickets"], Json::Object())},
                       {"extraTickets", OrElse(response["extraTickets"], Json::Object())},
                       {"specialTickets", OrElse(response["specialTickets"], Json::Array())}});
}

/// The ladder, and every prize of its milestones summed.
Json MilestonesWithTotal(const Json& response, const Json&) {
  const Json milestones = OrElse(response["milestones"], Json::Array());
  List<Ref<data::IExtendedPrize>> all;
  // Gathers the prizes of the whole ladder before anything is summed. A ladder whose milestones
  // hold two prizes and one prize gives a list of three, and a milestone with null prizes adds
  // nothing.
  for (const Json& milestone : milestones.Items()) {
    all.AddRange(data::ReadPrizes(OrElse(milestone["prizes"], Json::Array())));
  }
  Json total = Json::Array();
  // AggregatePrizes has to see the complete list in one call; run per milestone, it could not
  // combine prizes that stand on different milestones. An empty ladder leaves no prizes to
  // combine.
  for (const auto& prize : data::AggregatePrizes(all)) total.Add(ToJsonValue(*prize));
  return Json::Object({{"milestones", milestones}, {"totalPrizes", total}});
}

// Puts the challengeId that was asked for into the returned info, so the caller can tell which
// challenge it belongs to. This is the one result function here that reads the operation's
// arguments.
Json InfoOfChallenge(const Json& response, const Json& arguments) {
  // The answer is const, so Set works on a Json made from its info member.
  return Json(response["info"]).Set("challengeId", arguments["challengeId"]);
}

// Builds the table. An entry gives the operation, the request name, the response name, the fields,
// the result and, if needed, a trait; without one it is Plain. The names have to be written out
// because they do not follow from each other: SyncUser sends SyncFromAWS, and
// TeamWarGetHistoryById expects TeamWar_GetHistoryResponse. Traits holds a single value, so an
// entry cannot combine Delta with LogsFailure.
std::vector<Query> MakeQueries() {
  using enum Traits;
  // Braces decide how the fields are read. {"match", "matchInfo"} is two fields, each taken from
  // the argument of the same name. {{"value", "v"}} is one field called value, taken from the
  // argument v. With {} the operation contributes no fields of its own. Keys are plain text that
  // the compiler cannot check, so an argument name such as leadeboardId must stay spelled as the
  // caller passes it.
  return {
      // Account, profile, first-time flow and chat emoji.
      {"SyncUser",
       "SyncFromAWS",
       "SyncFromAWSResult",
       {"awsUserId", "displayName", "statistics", "scores"},
       Nothing,
       Delta},
      {"TestRequest", "TestRequest", "TestRequestResult", {{"value", "v"}}, Nothing, Delta},
      {"SinglePlayerEndMatch",
       "SinglePlayerEndMatch",
       "SinglePlayerEndMatchResult",
       {"match", "matchInfo"},
       Nothing,
       Delta},
      {"PresentedTable", "PresentedTable", "PresentedTableResult", {"table"}, Nothing, Delta},
      {"MigrateScore", "MigrateScores", "MigrateScoresResult", {"oldUserId"}, Nothing},
      {"GetBotProfile",
       "GetBotProfile",
       "GetBotProfileResult",
       {"id", "name", "level", "coins", "tokens", "league", "goldenPass", "scudetti"},
       Member("profile")},
      {"GetOnlineStatus",
       "GetOnline2",
       "GetOnline2Result",
       {"ids", "aws", "fb", "gp"},
       Member("data")},
      {"GetQFIDPlayers",
       "GetQFIDPlayers",
       "GetQFIDPlayers_Response",
       {"deviceId"},
       Member("players")},
      {"FacebookLimitedConnectRequest",
       "FacebookLimitedConnectRequest",
       "FacebookLimitedConnectResponse",
       {"socialId"},
       Member("username")},
      {"UserBan_Report",
       "UserBan_Report",
       "UserBan_ReportResponse",
       {{"reportData", ReportData}},
       Whole},
      {"TreskAnimation_SetAnimation",
       "TreskAnimation_SetAnimation",
       "TreskAnimationSetAnimation_Response",
       {"treskId"},
       Whole},
      {"GetDynamicLinkData",
       "GetDynamicLinkData",
       "GetDynamicLinkData_Response",
       {"url"},
       Member("data")},
      {"SetFTUEFlowStep", "FTUE_Step", "FTUE_StepResponse", {"step"}, Nothing, Delta},
      {"FTUE_GetStatus", "FTUE_GetStatus", "FTUE_GetStatusResponse", {}, Members({"ftueSteps"})},
      {"FTUE_SetStep", "FTUE_SetStep", "FTUE_SetStepResponse", {"stepId"}, Member("result")},
      {"Emoji_GetDeck", "Emoji_GetDeck", "EmojiDeck_Response", {}, Whole},
      {"Emoji_SetDeck",
       "Emoji_SetDeck",
       "EmojiDeck_Response",
       {"slotId", "emojiId", "emojiPackId"},
       Whole},
      {"Emoji_GetStore", "Emoji_GetStore", "EmojiStore_Response", {}, Whole},
      // Rewards, referrals, gifts and tickets.
      {"LoadDailyBonus",
       "DailyBonus_Load",
       "DailyBonus_LoadResponse",
       {{"cycleVersion", "currentCycle"}},
       Nothing,
       Delta},
      {"SafeVideoWatched", "SafeWatched", "SafeWatchedResponse", {}, Nothing, Delta},
      {"SafeOpened", "SafeOpen", "SafeOpenResponse", {}, Nothing, Delta},
      {"QuickMatchesSeen", "QuickMatchesSeen", "QuickMatchesSeen_Response", {}, Nothing, Delta},
      {"RewardedVideos_Watched",
       "RewardedVideos_Watched",
       "RewardedVideos_WatchedResponse",
       {},
       Nothing,
       Delta},
      {"RewardedVideos_Load",
       "RewardedVideos_Load",
       "RewardedVideos_LoadResponse",
       {},
       Member("Prizes")},
      {"ChangeChestHours", "ChangeChestHours", "ChangeChestHoursResponse", {}, Nothing, Delta},
      {"AcceptReferral",
       "Referral_Accept",
       "Referral_AcceptResponse",
       {"referrerId"},
       Member("ReferralAccepted")},
      {"CheckNewReferrals", "Referral_Query", "Referral_QueryResponse", {}, Referrals},
      {"RewardReferral",
       "Referral_Reward",
       "Referral_RewardResponse",
       {"referrees"},
       Nothing,
       Delta},
      {"GiftShop_GetStatus",
       "GiftShop_GetStatus",
       "GiftShop_GetStatusResponse",
       {},
       Member("status")},
      {"GiftShop_ApproveGift",
       "GiftShop_ApproveGift",
       "GiftShop_ApproveGiftResponse",
       {"receiverId", "shortcode", "message"},
       Whole},
      {"GetTickets", "Ticket_Query", "Ticket_QueryResponse", {}, Tickets},
      {"Ticket_GetPrizes", "Ticket_GetPrizes", "Ticket_GetPrizesResponse", {"ticketType"}, Whole},
      {"TicketRedeemPrize",
       "Ticket_RedeemPrizesRequest",
       "Ticket_GetPrizesResponse",
       {"ticketType", "prizeType"},
       Whole},
      // Leagues, rounds, divisions and leaderboards.
      {"TreskGetLeaderboard",
       "TreskGetLeaderboard",
       "TreskGetLeaderboardResult",
       {{"leaderboardId", "id"}, FlagAsText("friendsOnly")},
       Whole},
      {"GetLeaderboardPosition",
       "TreskGetLeaderboardPosition",
       "TreskGetLeaderboardPositionResponse",
       {"leaderboardId"},
       Whole},
      {"GetGenericLeaderborad",
       "TreskGetGenericLeaderboard",
       "TreskGetGenericLeaderboardResponse",
       {{"leaderboardId", "leadeboardId"}, FlagAsNumber("friendsOnly"), "partition"},
       Whole},
      {"LoadRoundData", "Round_LoadData", "Round_LoadData_Response", {}, Member("RoundData")},
      {"LoadRoundLeaderboard",
       "Round_GetLeaderboard",
       "Round_GetLeaderboard_Response",
       {},
       Member("leaderboard")},
      {"LR_ChampionsData",
       "LR_GetChampions",
       "LR_GetChampions_Response",
       {"league"},
       Member("champions")},
      {"LR_LoadLeaderboard",
       "LR_GetLeaderboard",
       "LR_GetLeaderboard_Response",
       {},
       Members({"leaderboard", "roundInfo"})},
      {"GetRoundTournamentInfo",
       "RoundTournament_GetInfo",
       "RoundTournament_GetInfoResponse",
       {"challengeId"},
       InfoOfChallenge},
      {"GetRoundTournamentStatus",
       "RoundTournament_GetStatus",
       "RoundTournament_GetStatusResponse",
       {},
       Member("status")},
      {"GetLeagueRoundInfo",
       "LeagueRound_GetInfo",
       "LeagueRound_GetInfoResponse",
       {"challengeId"},
       Member("info")},
      {"DivisionsLoadRoundLeaderboard",
       "TeamDivisions_LoadRoundLeaderboard",
       "TeamDivisions_LoadRoundLeaderboardResponse",
       {"type", "parameter"},
       Members({{"Leaderboard", "leaderboard"}, {"RoundInfo", "roundInfo"}})},
      {"DivisionsLoadTeamLeaderboard",
       "TeamDivisions_LoadTeamLeaderboard",
       "TeamDivisions_LoadTeamLeaderboardResponse",
       {"roundId"},
       Member("leaderboard")},
      {"DivisionsGetHistory",
       "TeamDivisions_GetRoundHistory",
       "TeamDivisions_GetRoundHistoryResponse",
       {},
       Member("history")},
      // Clubs.
      {"UpdateTeamSettings",
       "Club_UpdateSettings",
       "Club_UpdateSettingsResponse",
       {{"settings", "settingsToSave"}},
       Member("teamSettings")},
      {"GetTeamEvent", "Club_GetEventStatus", "Club_GetEventStatusResponse", {}, Member("status")},
      {"GetTeamPendingShares",
       "Club_GetPendingShares",
       "Club_GetPendingSharesResponse",
       {},
       Member("friends")},
      {"ShareClub", "Club_Share", "Club_ShareResponse", {"friendId"}, Nothing, Anonymous},
      {"AcceptClubInvite",
       "Club_AcceptInvite",
       "Club_AcceptInviteResponse",
       {"challengeId", FlagAsNumber("accept")},
       Nothing,
       Delta},
      {"GetNextEventData",
       "Club_GetNextEventDates",
       "Club_GetNextEventDatesResponse",
       {},
       Member("eventNotificationWindow")},
      {"GetClubEventLeaderboard",
       "Club_GetEventLeaderboard",
       "Club_GetEventLeaderboardResponse",
       {},
       Member("leaderboard")},
      {"ClubResourceRequestDonation",
       "Club_TransResourceRequestDonation",
       "Club_TransResourceRequestDonationResponse",
       {{"resourceRequestId", "requestId"}, "resourceId", "quantity"},
       Member("result"),
       Delta},
      // Missions, milestones and minigames.
      {"GetMilestones",
       "Milestones_Query",
       "Milestones_QueryResponse",
       {{"milestonesId", "id"}},
       MilestonesWithTotal},
      {"GetMilestoneProgress",
       "MilestoneStatus_Query",
       "MilestoneStatus_QueryResponse",
       {{"milestonesId", "id"}},
       Member("milestone")},
      {"GetMissionProgress",
       "MissionStatus_Query",
       "MissionStatus_QueryResponse",
       {{"mission", "id"}},
       Member("mission")},
      {"RetryMission",
       "Mission_Retry",
       "Mission_RetryResponse",
       {{"mission", "id"}},
       Member("mission")},
      {"GetWordGameData", "WordGameStatus", "WordGameStatus_QueryResponse", {}, Member("wordGame")},
      {"ZarovAzar_GetStatus",
       "ZarovAzar_GetStatus",
       "ZarovAzar_GetStatus_Response",
       {},
       Member("status")},
      {"ZarovAzar_CompleteMission",
       "ZarovAzar_CompleteMission",
       "ZarovAzar_CompleteMission_Response",
       {},
       Whole},
      // Club wars, the race and the food truck.
      {"TeamWarGetStatus",
       "TeamWar_GetStatus",
       "TeamWar_GetStatusResponse",
       {},
       Member("status"),
       LogsFailure},
      {"TeamWarGetHistory",
       "TeamWar_GetHistory",
       "TeamWar_GetHistoryResponse",
       {},
       Whole,
       LogsFailure},
      {"TeamWarGetHistoryById",
       "TeamWar_GetHistoryById",
       "TeamWar_GetHistoryResponse",
       {"clubId"},
       Whole,
       LogsFailure},
      {"TeamWarGetHistoryStats",
       "TeamWar_GetHistoryStats",
       "TeamWar_GetHistoryStatsResponse",
       {"clubId"},
       Whole,
       LogsFailure},
      {"TeamWarSearchWar",
       "TeamWar_SearchWar",
       "TeamWar_SearchWarResponse",
       {},
       Member("result"),
       LogsFailure},
      {"MedievalWar_GetStatus",
       "MedievalWar_GetStatus",
       "MedievalWar_GetStatusResponse",
       {},
       Member("status")},
      {"MedievalWar_SetTarget",
       "MedievalWar_SetTarget",
       "MedievalWar_SetTargetResponse",
       {"clubTargetId"},
       Member("result")},
      {"MedievalWar_SendChat",
       "MedievalWar_SendChat",
       "MedievalWar_SendChatResponse",
       {"message"},
       Member("messageId")},
      {"MedievalWar_GetLog",
       "MedievalWar_GetLog",
       "MedievalWar_GetLogResponse",
       {{"lastMessageId", "lastMessageDate"}, "type", "page", "sortOrder"},
       Member("messages")},
      {"MedievalWarGetHistoryStats",
       "MedievalWar_GetHistoryStats",
       "MedievalWar_GetHistoryStatsResponse",
       {"clubId"},
       Whole,
       LogsFailure},
      {"MedievalWar_DragonChoice",
       "MedievalWar_DragonChoice",
       "MedievalWar_DragonChoiceResponse",
       {{"choice", DragonChoice}},
       Whole},
      {"MedievalWar_DragonSetTarget",
       "MedievalWar_DragonSetTarget",
       "MedievalWar_DragonSetTargetResponse",
       {"targetClubId"},
       Whole},
      {"FatRaceLoadLeaderboards", "FatRace_LoadLeaderboards", "FatRace_Response", {}, Whole},
      {"FoodTruckGetStatus",
       "FoodTruck_GetStatus",
       "FoodTruck_GetStatusResponse",
       {},
       Members({"foodTrucks", "recipes", "storageCapacity"})},
      {"FoodMarketAssistant_GetStatus",
       "FoodMarketAssistant_GetStatus",
       "FoodMarketAssistant_GetStatusResponse",
       {},
       Member("status")},
      {"FoodMarketAssistant_CreateOffer",
       "FoodMarketAssistant_CreateOffer",
       "FoodMarketAssistant_CreateOfferResponse",
       {"ingredientId"},
       Whole},
  };
}

}  // namespace

// Wraps the argument's name in a lookup and delegates to the constructor that takes a function.
// With name "value" and argument "v", the field value is whatever arguments["v"] holds at the time
// of the call. Only the pointer is captured, so the text must live as long as the Field.
Field::Field(const char* name, const char* argument)
    : Field(name, [argument](const Json& arguments) { return arguments[argument]; }) {}

// Compares the exact name, case included, and goes through the entries in order; if an operation
// were listed twice, the first entry would win. Callers must handle null, which is the answer for
// any name that the table lacks.
const Query* FindQuery(std::string_view operation) {
  // Built once, on the first call, and neither changed nor moved afterwards. That is what keeps
  // the returned pointers valid for later use; a table that could grow would move its entries and
  // break them.
  static const std::vector<Query> kQueries = MakeQueries();
  for (const Query& query : kQueries) {
    if (query.operation == operation) return &query;
  }
  return nullptr;
}

// Splits the list on every call and compares whole names, so "Emoji" is not found although
// Emoji_Restore is listed. Dropping empty parts matters because the list ends with a space, which
// would otherwise add an empty name.
bool IsNotImplemented(std::string_view operation) {
  return Split(kNotImplemented, ' ', EmptyParts::Drop).Contains(operation);
}

// Works like IsNotImplemented on the other list. It does not look at the table, so a name added
// there has no effect here.
bool GivesNoPromise(std::string_view operation) {
  return Split(kWithoutPromise, ' ', EmptyParts::Drop).Contains(operation);
}

}  // namespace tresk::cloud::novrise
