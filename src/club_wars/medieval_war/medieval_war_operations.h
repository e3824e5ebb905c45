#pragma once

#include <string>

#include "cloud/records/reward_records.h"
#include "club_wars/medieval_war/medieval_war_records.h"
#include "foundation/async/promise.h"

namespace tresk::clubs {
struct TeamChatMessage;
}

// The medieval war's calls to the server. The war chat goes through the chat's room channel named
// by the round's chat id; every other call is one call by id.
namespace tresk::club_wars {

struct MedievalWar_SetTarget {
  void Fields(Archive& field);
  std::string clubTargetId;
};

struct MedievalWar_GetLog {
  void Fields(Archive& field);
  int page = 0;
  int sortOrder = 0;
  std::string type;
  std::string lastMessageId;
};

struct MedievalWar_DragonChoice {
  void Fields(Archive& field);
  std::string choice;
};

struct MedievalWar_DragonSetTarget {
  void Fields(Archive& field);
  std::string targetClubId;
};

struct MedievalWar_GetHistoryStats {
  void Fields(Archive& field);
  std::string clubId;
};

/// The older backend's calls, which the current one never sends.
struct MedievalWar_GetStatus {
  void Fields(Archive&) {}
};
struct MedievalWar_SendChat {
  void Fields(Archive& field);
  std::string message;
};
struct MedievalWar_SendChatResponse {
  void Fields(Archive& field);
  std::string messageId;
};
struct MedievalWar_GetChat {
  void Fields(Archive& field);
  int page = 0;
  std::string lastMessageId;
};

struct MedievalWar_GetChatResponse {
  void Fields(Archive& field);
  List<Json> messages;
};

struct MedievalWar_GetStatusResponse {
  void Fields(Archive& field);
  MedievalWarStatus status;
};

struct MedievalWar_SetTargetResponse {
  void Fields(Archive& field);
  bool result = false;
};

struct MedievalWar_RepairDonationResponse : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field);
  bool result = false;
  int errorCode = 0;
};

struct MedievalWar_DragonFeedResponse : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field);
  bool result = false;
  int errorCode = 0;
};

struct MedievalWar_GetLogResponse {
  void Fields(Archive& field);
  List<MedievalWarLogMessageData> messages;
};

struct MedievalWar_IntermediatePrizesResetResponse : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field);
  MedievalWarStatus status;
};

struct MedievalWar_IntermediatePrizesIAPPurchaseResponse {
  void Fields(Archive& field);
  MedievalWarStatus status;
};

struct MedievalWar_DragonChoiceResponse {
  void Fields(Archive& field);
  bool result = false;
  int errorCode = 0;
};

struct MedievalWar_DragonSetTargetResponse {
  void Fields(Archive& field);
  bool result = false;
  MedievalWarStatus status;
};

/// One page of the war chat, newest first, and the cursor of the next older one.
struct MedievalWarMessagesData {
  List<Ref<clubs::TeamChatMessage>> messages;
  std::string nextCursor;
};

using MedievalWarRedeemResponse = cloud::RewardRedeemResponse<List<Json>>;

Promise<MedievalWarStatus> MedievalWarGetStatus();
Promise<bool> MedievalWarSetTarget(std::string clubTargetId);
Promise<MedievalWar_RepairDonationResponse> MedievalWarRepairDonation();
Promise<MedievalWar_DragonFeedResponse> MedievalWarDragonFeed();
/// Never fails: a failed call is logged and gives no list.
Promise<Optional<List<MedievalWarLogMessageData>>> MedievalWarGetLog(std::string lastMessageId,
                                                                     std::string type, int page,
                                                                     int sortOrder);
Promise<MedievalWar_IntermediatePrizesResetResponse> MedievalWarIntermediatePrizesReset();
Promise<MedievalWar_IntermediatePrizesIAPPurchaseResponse>
MedievalWarIntermediatePrizesIAPPurchase();
Promise<MedievalWar_DragonChoiceResponse> MedievalWarDragonChoose(MedievalWarDragonChoice choice);
Promise<MedievalWar_DragonSetTargetResponse> MedievalWarDragonSetTarget(std::string targetClubId);
Promise<MedievalWarRedeemResponse> MedievalWar_RewardRedeem();
Promise<MedievalWarRedeemResponse> MedievalWar_RewardRedeem_IntermediatePrizeFree(int minVictories);
Promise<MedievalWarRedeemResponse> MedievalWar_RewardRedeem_IntermediatePrizeIAP(int minVictories);
/// The page goes by the cursor alone; `page` changes nothing.
Promise<MedievalWarMessagesData> MedievalWarGetChat(std::string chatId, std::string lastMessageId,
                                                    int limit, int page);
/// The text as the chat echoes it.
Promise<std::string> MedievalWarSendChat(std::string chatId, std::string message);

}  // namespace tresk::club_wars
