/*
 * Carries out the player's donation operations as coroutines over the game server and the
 * donations service. A redeem, a send and a cooldown reset share one path: save the user, await
 * the server's call, then start a cooldown refresh if the operation completed. That refresh runs
 * through DonationStatus, which writes what it fetches into the DonationManager that the popups
 * read. Chat messages go out only after a completed operation, and the caller's answer does not
 * wait for them.
 */
#include "clubs/donations/donation_operations.h"

#include "backend/adapters/i_korvex_client.h"
#include "chat/service/chat_service.h"
#include "cloud/i_user_manager.h"
#include "clubs/donations/donation_manager.h"
#include "clubs/donations/donations_service.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "platform/base/log.h"
#include "platform/net/session.h"

namespace tresk::clubs {
namespace {

Ref<backend::IKorvexClient> Client() { return Services::Get<backend::IKorvexClient>(); }

// Has to come before the request is sent, so its callers make it their first step. Without a user
// manager it does nothing and the operation still goes ahead.
void Snapshot() {
  if (const auto users = ServiceLocator::UserManager()) users->SaveUserBeforeDeltaOperation();
}

/// After a completed change the cooldowns are asked for again, and nobody waits for them.
void Refresh(const TreskDonationsOperationResponse& answer, const char* statusType) {
  // The promise can be dropped because DonationStatus logs an Error itself and resolves to false.
  if (answer.OperationCompleted()) DonationStatus(statusType).Forget();
}

/// The donation's line in the club's chat, which the server lets through once per donation.
Promise<> TellTheClub() {
  const auto me = data::CurrentUser();
  const auto session = Client()->CurrentSession();
  // The line needs all three: the team id and display name come from the user, the sender's id and
  // username from the session.
  if (!me || !me->HasTeam() || !session) co_return;
  const auto content = Json::Object({{"systemMessageType", "CLUB_DONATION"},
                                     {"toUserId", session->UserId},
                                     {"toUsername", session->Username}});
  // Settled turns a failed send into a value to log here. DonationSend has dropped this promise,
  // so the failure would not reach it.
  const auto sent = co_await Settled(Services::Get<chat::IKorvexChat>()->SendClubMessage(
      me->Team().id, "ClubSystemMessage", content, me->DisplayName()));
  if (!sent) LogException(sent.Error());
}

}  // namespace

// The strings are taken by value so that the coroutine owns them while it is suspended, whatever
// the caller does with its own.
Promise<TreskDonationsOperationResponse> DonationRedeem(std::string donationId,
                                                        std::string donationType) {
  Snapshot();
  // The request is filled by position, type first and id second, the reverse of this function's
  // parameters. Both are strings, so a swap would still compile.
  const auto answer = co_await Client()->RpcAsync<TreskDonationsOperationResponse>(
      "Donations_Redeem", DonationRedeemRequest{std::move(donationType), std::move(donationId)});
  Refresh(answer, DonationManager::STATUS_TYPE_PLAYER);
  co_return answer;
}

Promise<TreskDonationsOperationResponse> DonationSend(std::string toPlayerId,
                                                      std::string donationType,
                                                      int donationMultiplier) {
  Snapshot();
  DonationCreationRequest request;
  request.data.receiverUserId = std::move(toPlayerId);
  request.data.multiplier = static_cast<float>(donationMultiplier);
  request.donationType = std::move(donationType);
  const auto answer =
      co_await Client()->RpcAsync<TreskDonationsOperationResponse>("Donations_Create", request);
  // Started only once the server has accepted the donation, so a refused send leaves no line in
  // the chat.
  if (answer.OperationCompleted()) TellTheClub().Forget();
  // Any type but PLAYER takes DonationStatus through its club branch, which updates the other
  // members' cooldowns as well as the player's own.
  Refresh(answer, DonationManager::STATUS_TYPE_ALL);
  co_return answer;
}

Promise<TreskDonationsOperationResponse> DonationResetCooldown(std::string donationType,
                                                               bool isSendCooldown) {
  Snapshot();
  const auto answer = co_await Client()->RpcAsync<TreskDonationsOperationResponse>(
      "Donations_ResetCooldown",
      DonationResetCooldwnRequest{.donationType = std::move(donationType),
                                  .isSendCooldown = isSendCooldown});
  Refresh(answer, DonationManager::STATUS_TYPE_PLAYER);
  co_return answer;
}

// True means that the cooldowns were fetched. Without a manager they are fetched and dropped, and
// the result is still true.
Promise<bool> DonationStatus(std::string statusType) {
  try {
    const auto manager = ServiceLocator::DonationManager();
    if (statusType == DonationManager::STATUS_TYPE_PLAYER) {
      auto cooldowns = co_await Services::Get<IKorvexDonations>()->GetUserCooldowns();
      if (manager) manager->UpdateInfoPlayer(std::move(cooldowns));
      co_return true;
    }
    const auto answer = co_await Client()->RpcAsync<GetClubUserCooldownDataResponse>(
        "Donations_GetClubUserCooldownData", GetClubUserCooldownDataRequest{});
    if (manager) {
      // One club answer feeds both updates, so the player's own record and the other members' come
      // from the same moment.
      manager->UpdateInfoPlayer(answer.usersCooldownData);
      manager->UpdateInfoOtherPlayers(answer.usersCooldownData);
    }
    co_return true;
  } catch (const Error&) {
    LogException(ErrorPtr::Current());
  }
  co_return false;
}

Promise<DonationData> ClubIngredientRequestGetInfo(std::string donationType,
                                                   std::string donationId) {
  co_return co_await Services::Get<IKorvexDonations>()->GetInfo(std::move(donationType),
                                                                std::move(donationId));
}

Promise<DonationsOperationResponse> ClubIngredientRequestDonation(std::string clubId,
                                                                  std::string ingredientId) {
  Snapshot();
  const auto session = Client()->CurrentSession();
  DonationCreationDataRequest data;
  data.rewardId = std::move(ingredientId);
  // The player asks on their own behalf, so they are the receiver. Without a session the field
  // keeps its default and the request is still sent.
  if (session) data.receiverUserId = session->UserId;
  const auto answer = co_await Services::Get<IKorvexDonations>()->CreateDonation(
      std::string(kIngredientsDonation), data);
  // The card carries the new donation's id and the session's user, so without either the answer is
  // returned and nothing is posted.
  if (!answer.OperationCompleted() || !session || !answer.donationData) co_return answer;
  const auto me = data::CurrentUser();
  const auto content = Json::Object({{"systemMessageType", "FOOD_TRUCK_INGREDIENT_REQUEST"},
                                     {"toUserId", session->UserId},
                                     {"toUsername", session->Username},
                                     {"foodTruckResourceRequestId", answer.donationData->id}});
  // The display name is preferred, with the session's username standing in when no user is loaded.
  Services::Get<chat::IKorvexChat>()
      ->SendClubMessage(clubId, "FOOD_TRUCK_INGREDIENT_REQUEST", content,
                        me ? me->DisplayName() : session->Username)
      .Forget();
  co_return answer;
}

Promise<TreskDonationsOperationResponse> ClubDonateFoodTruckIngredient(
    DonationDonateRequest donation) {
  // Starts no cooldown refresh, and hands the server's answer back as it came, so the caller has
  // to check whether the operation completed.
  co_return co_await Client()->RpcAsync<TreskDonationsOperationResponse>("Donations_Donate",
                                                                         donation);
}

Promise<List<DonationData>> ClubIngredientRequestPending(std::string, std::string) {
  co_return co_await Services::Get<IKorvexDonations>()->GetRequestPending();
}

}  // namespace tresk::clubs
