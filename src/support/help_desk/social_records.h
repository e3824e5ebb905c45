#pragma once

#include "backend/records/server_call.h"
#include "data/config/config_object.h"
#include "data/currency/currency.h"
#include "platform/base/json.h"
#include "platform/base/list.h"

namespace tresk::data {
class IExtendedPrize;
}

namespace tresk::support {

/// What a referral pays to each side.
struct ReferralRewardsData : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"ReferralRewardsConfig"};

  struct Referree {
    void Fields(Archive& field);
    List<data::Currency> rewards;
  };
  struct Referrer {
    void Fields(Archive& field);
    List<data::Currency> rewards;
    int32_t maxReferrals = 0;
  };

  void Fields(Archive& field) override;

  Referree referree;
  Referrer referrer;
};

struct EmojiRestoreElement {
  void Fields(Archive& field);
  /// Read by the prizes' own table, so that every kind is known.
  List<Ref<data::IExtendedPrize>> Prizes() const;

  std::string restoredId;
  Json rewardData;
};

struct EmojiRestoreData {
  void Fields(Archive& field);

  bool restored = false;
  bool restoredRedeemed = false;
  std::string restoredTime;
  std::string restoredRedeemedTime;
  int64_t restoredRedeemedToken = 0;
  List<EmojiRestoreElement> restoredData;
};

/// The answer of the emojis' restore.
struct EmojiRestore_Response : backend::ServerCallResponse {
  void Fields(Archive& field);

  EmojiRestoreData result;
};

}  // namespace tresk::support
