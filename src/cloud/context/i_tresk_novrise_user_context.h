#pragma once

#include "backend/adapters/i_korvex_client.h"
#include "cloud/context/i_user_context.h"
#include "cloud/records/reward_records.h"

namespace tresk::cloud {

/// The user context that the game works with. A feature's own calls go through `Call`, from that
/// feature's files; see cloud/operations.h.
class ITreskNovriseUserContext : public IUserContext {
 public:
  virtual Ref<backend::IKorvexClient> Client() const = 0;

  /// A call by id. The answer is read in `JsonMode::Graph`, and a typed request written in it.
  template <class TAnswer, class TRequest>
  Promise<TAnswer> Call(Text id, const TRequest& request, bool typedRequest = false) {
    return backend::TypedRpcAsync<TAnswer>(Client(), id, request, true, typedRequest);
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
