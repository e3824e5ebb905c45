#pragma once

#include <type_traits>

#include "backend/adapters/i_korvex_client.h"
#include "cloud/context/i_user_context.h"
#include "cloud/records/reward_records.h"

namespace tresk::cloud {

/// Takes the balances that an answer says the server now holds into the player's inventory, when
/// the socket that brings its pushes is down: those pushes are lost, and a balance that only they
/// would have changed stays as it was until the socket is back.
void TakeAnsweredBalances(const data::InventoryDelta& change);

/// The user context that the game works with. A feature's own calls go through `Call`, from that
/// feature's files; see cloud/operations.h.
class ITreskNovriseUserContext : public IUserContext {
 public:
  virtual Ref<backend::IKorvexClient> Client() const = 0;

  /// A call by id. The answer is read in `JsonMode::Graph`, and a typed request written in it.
  template <class TAnswer, class TRequest>
  Promise<TAnswer> Call(Text id, const TRequest& request, bool typedRequest = false) {
    auto answer = backend::TypedRpcAsync<TAnswer>(Client(), id, request, true, typedRequest);
    if constexpr (std::is_base_of_v<KorvexDeltaServerResponse, TAnswer>) {
      return answer.Then(kNoOwner, [](TAnswer answered) {
        TakeAnsweredBalances(answered.userTransaction);
        return answered;
      });
    } else {
      return answer;
    }
  }

  template <class TRequest, class TResponse>
  Promise<RewardRedeemResponse<TResponse>> RedeemReward(Text reward, const TRequest& data) {
    return Call<RewardRedeemResponse<TResponse>>("RedeemReward",
                                                 KorvexRewardRedeemRequest<TRequest>{reward, data});
  }

  virtual Promise<TreskStartMatchResult> TreskStartMatch(Text matchConfigKey, Text matchId,
                                                         const List<std::string>& playerIds,
                                                         Text invitedUserId,
                                                         const TreskStartMatchOptions& options) = 0;
  virtual Promise<KorvexEndMatchResult> TreskEndMatchNonDurable(
      const cloud::TreskEndMatchNonDurable& endMatch, EventRef spEvent) = 0;
  virtual Promise<ConsumeRefundTableResult> ConsumeRefundTable(Text matchId) = 0;
  /// "RefundTable_consume" for a start that the device gave up on, which spaces no refund.
  virtual Promise<ConsumeRefundTableResult> CallOffMatch(Text matchId) = 0;
  virtual Promise<User> GetBotProfile(const backend::GetBotProfile<User>& getBot) = 0;
  virtual Promise<List<User>> Friends_LoadUserData(const List<std::string>& userIds) = 0;
  virtual Promise<> SetDeviceAuthed(Text deviceId) = 0;
  virtual Promise<> InventoryForceInit() = 0;
  virtual Promise<> UserdataForceInit() = 0;

  /// As open-app brought them.
  List<Json> UnifiedSpecialEvents;
  std::string LastAccessUserId;
  /// How that account signs in: "Facebook" or "Apple".
  std::string LastAccessNetwork;
};

}  // namespace tresk::cloud
