#pragma once

#include <string>

#include "backend/records/server_call.h"
#include "cloud/records/delta_response.h"
#include "data/user/tresk_user.h"
#include "platform/base/archive.h"

namespace tresk::monetization {

struct Referral_Accept : backend::ServerCallData {
  void Fields(Archive& field);

  std::string referrerId;
};

struct Referral_AcceptResponse : backend::ServerCallResponse {
  void Fields(Archive& field);

  bool ReferralAccepted = false;
};

struct Referral_Query : backend::ServerCallData {};

struct Referral_QueryResponse : backend::ServerCallResponse {
  void Fields(Archive& field);

  bool NeedsRewarding = false;
  List<std::string> Referrees;
};

struct Referral_RewardResponse : backend::ServerCallResponse {
  void Fields(Archive& field);

  Ref<data::TreskUser> UserDelta;
};

/// A delta query: its answer holds the user as the call left it.
struct Referral_Reward : backend::ServerCallData, cloud::IDeltaQuery<Referral_RewardResponse> {
  void Fields(Archive& field);

  List<std::string> referrees;
};

/// The query's answer as the game reads it.
struct ReferralQueryResponse {
  explicit ReferralQueryResponse(const Referral_QueryResponse& answer)
      : EligibleForReward(answer.NeedsRewarding), Referrees(answer.Referrees) {}

  bool EligibleForReward = false;
  List<std::string> Referrees;
};

/// What the referrer's redemption names: the friends whose acceptance it is for.
struct RedeemReferralData {
  void Fields(Archive& field);

  List<std::string> referrees;
};

}  // namespace tresk::monetization
