/*
 * Carries the war's requests to the server and gives each answer back as a promise. Game actions
 * go out under a call id with a small request record whose Fields method names its members for the
 * archive; some answers are unwrapped to a single value, others are returned whole so that the
 * caller can read the error code or the status. Prizes are redeemed through one shared reward id,
 * with data that tells the kinds apart. The war chat takes another path, through coroutines that
 * talk to the chat service and convert its pages and answers.
 */
#include "club_wars/medieval_war/medieval_war_operations.h"

#include "chat/service/chat_service.h"
#include "cloud/operations.h"
#include "clubs/chat/team_chat_message.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"

namespace tresk::club_wars {
namespace {

constexpr char kReward[] = "MedievalWarReward";

// Throws when no chat is registered. Both callers are coroutines, so the error ends up in the task
// they return and not at the call that started them.
Ref<chat::IKorvexChat> Chat() {
  if (!Services::CanGet(typeid(chat::IKorvexChat))) throw InvalidOperationError("No chat");
  return Services::Get<chat::IKorvexChat>();
}

// An empty optional means that the call failed; a list without entries means that the server had
// no messages. Callers that page through the log must keep the two apart.
Task<Optional<List<MedievalWarLogMessageData>>> LogPage(MedievalWar_GetLog request) {
  const auto answer =
      co_await Settled(cloud::Call<MedievalWar_GetLogResponse>("MedievalWar_GetLog", request));
  if (!answer) {
    ServiceLocator::Log()->LogException(answer.Error());
    co_return Optional<List<MedievalWarLogMessageData>>();
  }
  co_return answer.Value().messages;
}

// Wraps each chat message as a TeamChatMessage in the order received, and passes on nextCursor,
// with which the caller asks for the following page.
Task<MedievalWarMessagesData> ChatPage(std::string chatId, std::string cursor, int limit) {
  const auto page = co_await Chat()->GetRoomMessages(std::move(chatId), limit, false, cursor);
  MedievalWarMessagesData data;
  for (const auto& message : page.messages)
    data.messages.Add(MakeRef<clubs::TeamChatMessage>(message));
  data.nextCursor = page.nextCursor;
  co_return data;
}

// The strings come by value so that the coroutine's frame owns them while it waits for the chat.
Task<std::string> SendChat(std::string chatId, std::string message) {
  const auto me = data::CurrentUser();
  // Stays empty when there is no current user; the message is sent all the same, without a name.
  Optional<std::string> sender;
  if (me) sender = me->Username();
  const auto answer = co_await Chat()->SendRoomMessage(
      std::move(chatId), chat::ChatMessageContent::CHAT_TEXT_MESSAGE,
      ToJsonValue(chat::ChatTextMessage{.message = std::move(message)}), sender);
  // The chat can answer and still refuse. Throwing here lets callers see a refusal as a failure,
  // instead of taking the content of an unsent message for an echo.
  if (!answer.success) throw InvalidOperationError("The war chat refused the message");
  co_return answer.message.content;
}

}  // namespace

// The quoted name is the key in the archive, apart from the member's own name. This request says
// clubTargetId where the dragon's says targetClubId, so the two are not interchangeable.
void MedievalWar_SetTarget::Fields(Archive& field) { field("clubTargetId", clubTargetId); }

void MedievalWar_GetLog::Fields(Archive& field) {
  field("page", page);
  field("sortOrder", sortOrder);
  field("type", type);
  field("lastMessageId", lastMessageId);
}

void MedievalWar_DragonChoice::Fields(Archive& field) { field("choice", choice); }
void MedievalWar_DragonSetTarget::Fields(Archive& field) { field("targetClubId", targetClubId); }
void MedievalWar_GetHistoryStats::Fields(Archive& field) { field("clubId", clubId); }
void MedievalWar_SendChat::Fields(Archive& field) { field("message", message); }
void MedievalWar_SendChatResponse::Fields(Archive& field) { field("messageId", messageId); }

void MedievalWar_GetChat::Fields(Archive& field) {
  field("page", page);
  field("lastMessageId", lastMessageId);
}

void MedievalWar_GetChatResponse::Fields(Archive& field) { field("messages", messages); }

void MedievalWar_GetStatusResponse::Fields(Archive& field) { field("status", status); }
void MedievalWar_SetTargetResponse::Fields(Archive& field) { field("result", result); }

void MedievalWar_RepairDonationResponse::Fields(Archive& field) {
  // This Fields hides the base's, so the base's must be called by name; without it the delta's own
  // fields would be left out of the archive.
  KorvexDeltaServerResponse::Fields(field);
  field("result", result);
  field("errorCode", errorCode);
}

void MedievalWar_DragonFeedResponse::Fields(Archive& field) {
  KorvexDeltaServerResponse::Fields(field);
  field("result", result);
  field("errorCode", errorCode);
}

void MedievalWar_GetLogResponse::Fields(Archive& field) { field("messages", messages); }

void MedievalWar_IntermediatePrizesResetResponse::Fields(Archive& field) {
  KorvexDeltaServerResponse::Fields(field);
  field("status", status);
}

void MedievalWar_IntermediatePrizesIAPPurchaseResponse::Fields(Archive& field) {
  field("status", status);
}

void MedievalWar_DragonChoiceResponse::Fields(Archive& field) {
  field("result", result);
  field("errorCode", errorCode);
}

void MedievalWar_DragonSetTargetResponse::Fields(Archive& field) {
  field("result", result);
  field("status", status);
}

// Unwraps the answer to the status alone. The lambda captures nothing, so it can run without an
// owner to keep alive.
Promise<MedievalWarStatus> MedievalWarGetStatus() {
  return cloud::Call<MedievalWar_GetStatusResponse>("MedievalWar_GetStatus")
      .Then(kNoOwner, [](const MedievalWar_GetStatusResponse& answer) { return answer.status; });
}

// False is the server's answer to a call that went through; it does not stand for a failed call.
Promise<bool> MedievalWarSetTarget(std::string clubTargetId) {
  return cloud::Call<MedievalWar_SetTargetResponse>(
             "MedievalWar_SetTarget",
             MedievalWar_SetTarget{.clubTargetId = std::move(clubTargetId)})
      .Then(kNoOwner, [](const MedievalWar_SetTargetResponse& answer) { return answer.result; });
}

// Returned whole, since result and errorCode have to be read together with the delta in the base.
Promise<MedievalWar_RepairDonationResponse> MedievalWarRepairDonation() {
  return cloud::Call<MedievalWar_RepairDonationResponse>("MedievalWar_RepairDonation");
}

Promise<MedievalWar_DragonFeedResponse> MedievalWarDragonFeed() {
  return cloud::Call<MedievalWar_DragonFeedResponse>("MedievalWar_DragonFeed");
}

Promise<Optional<List<MedievalWarLogMessageData>>> MedievalWarGetLog(std::string lastMessageId,
                                                                     std::string type, int page,
                                                                     int sortOrder) {
  // The parameters come in another order than the record's members, and two are strings and two
  // are ints, so a swap would still compile. Naming each member keeps them straight; the names
  // must follow the order of declaration.
  return Promise<Optional<List<MedievalWarLogMessageData>>>(
      LogPage({.page = page,
               .sortOrder = sortOrder,
               .type = std::move(type),
               .lastMessageId = std::move(lastMessageId)}));
}

Promise<MedievalWar_IntermediatePrizesResetResponse> MedievalWarIntermediatePrizesReset() {
  return cloud::DeltaCall<MedievalWar_IntermediatePrizesResetResponse>(
      "MedievalWar_IntermediatePrizesReset");
}

Promise<MedievalWar_IntermediatePrizesIAPPurchaseResponse>
MedievalWarIntermediatePrizesIAPPurchase() {
  return cloud::DeltaCall<MedievalWar_IntermediatePrizesIAPPurchaseResponse>(
      "MedievalWar_IntermediatePrizesIAPPurchase");
}

// The choice travels as the enumerator's name, not its number: renaming an enumerator changes what
// the server receives, while reordering them does not.
Promise<MedievalWar_DragonChoiceResponse> MedievalWarDragonChoose(MedievalWarDragonChoice choice) {
  return cloud::Call<MedievalWar_DragonChoiceResponse>(
      "MedievalWar_DragonChoice",
      MedievalWar_DragonChoice{.choice = std::string(EnumName(choice))});
}

Promise<MedievalWar_DragonSetTargetResponse> MedievalWarDragonSetTarget(std::string targetClubId) {
  return cloud::Call<MedievalWar_DragonSetTargetResponse>(
      "MedievalWar_DragonSetTarget",
      MedievalWar_DragonSetTarget{.targetClubId = std::move(targetClubId)});
}

// Sends no data with the reward id, unlike the two redeems of intermediate prizes below, which
// share that id.
Promise<MedievalWarRedeemResponse> MedievalWar_RewardRedeem() {
  return cloud::RedeemRewardNew<cloud::NoData, List<Json>>(kReward);
}

// The track and the victories together name the prize: minVictories 3 sends "FREE" and 3 here, and
// "IAP" and 3 from the function below.
Promise<MedievalWarRedeemResponse> MedievalWar_RewardRedeem_IntermediatePrizeFree(
    int minVictories) {
  return cloud::RedeemRewardNew<TeamWarIntermediatePrizeRedeemData, List<Json>>(
      kReward, TeamWarIntermediatePrizeRedeemData("FREE", minVictories));
}

Promise<MedievalWarRedeemResponse> MedievalWar_RewardRedeem_IntermediatePrizeIAP(int minVictories) {
  return cloud::RedeemRewardNew<TeamWarIntermediatePrizeRedeemData, List<Json>>(
      kReward, TeamWarIntermediatePrizeRedeemData("IAP", minVictories));
}

// Here lastMessageId serves as the chat's cursor, so to go further back pass the nextCursor of the
// page before.
Promise<MedievalWarMessagesData> MedievalWarGetChat(std::string chatId, std::string lastMessageId,
                                                    int limit, int) {
  return Promise<MedievalWarMessagesData>(
      ChatPage(std::move(chatId), std::move(lastMessageId), limit));
}

Promise<std::string> MedievalWarSendChat(std::string chatId, std::string message) {
  return Promise<std::string>(SendChat(std::move(chatId), std::move(message)));
}

}  // namespace tresk::club_wars
