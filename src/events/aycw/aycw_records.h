#pragma once

#include <string>

#include "cloud/records/delta_response.h"
#include "data/config/config_object.h"
#include "data/prizes/extended_prize.h"
#include "platform/base/json.h"

namespace tresk::events {

struct AYCWTable {
  void Fields(Archive& field);

  /// -1 for the row of any league.
  int league = -1;
  std::string tableId;
};

struct AYCWCostToContinue {
  void Fields(Archive& field);

  /// The lowest step from which the row applies.
  int checkpoint = 0;
  std::string purchasing;
};

/// The climb's configuration, "aycw" named "default".
struct AYCWConfig : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"aycw"};
  void Fields(Archive& field) override;

  /// The current player's table: that of the league's row, else the last row of any league.
  std::string TableId() const;
  std::string TableId(int league) const;
  /// The short code of the last row from at most that step; else of the last row.
  std::string GetContinuePurchasing(int currentStep) const;
  /// The bundle's name: the address's file name without its extension.
  std::string AssetBundleName() const;

  std::string assetUrl;
  int length = 10;
  List<AYCWTable> tableIds;
  List<AYCWCostToContinue> costToContinue;
  std::string continueCurrency = "aycw.continue";
};

/// The cached "aycw", or none.
Ref<AYCWConfig> CurrentAYCWConfig();

struct AYCWCheckpoint {
  void Fields(Archive& field);
  List<Ref<data::IExtendedPrize>> Prizes() const { return data::ReadPrizes(prizes); }

  int position = 0;
  List<Json> prizes;
};

struct AYCWUserData {
  void Fields(Archive& field);

  int currentStep = 0;
  bool lastStepLost = false;
  bool redeemed = false;
  int league = 0;
  bool showJackpotPrizes = false;
  bool showJackpotBox = false;
};

/// The player's climb as the server sends it.
struct AYCWStatus {
  void Fields(Archive& field);

  /// Empty when there are none.
  Optional<AYCWCheckpoint> LastCheckpoint() const;
  /// Clamped to the last; empty when the list is.
  Optional<AYCWCheckpoint> GetCheckpoint(int i) const;
  Optional<AYCWCheckpoint> GetCheckpointAggregated(int i) const;
  List<Ref<data::IExtendedPrize>> JackpotBoxPrizes() const {
    return data::ReadPrizes(jackpotBoxPrizes);
  }

  List<AYCWCheckpoint> checkpoints;
  /// Entry i: the insurance held once checkpoint i is reached.
  List<AYCWCheckpoint> checkpointsAggregated;
  List<Json> jackpotBoxPrizes;
  AYCWUserData playerData;
  std::string tableId;
};

struct AYCW_StatusResponse {
  void Fields(Archive& field);

  AYCWStatus status;
};

struct AYCW_ContinueResponse : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field);

  Optional<AYCWStatus> status;
};

struct AYCW_NewGameResponse {
  void Fields(Archive& field);

  AYCWStatus status;
};

struct AYCWRedeemResponse {
  void Fields(Archive& field);
  List<Ref<data::IExtendedPrize>> Prizes() const { return data::ReadPrizes(prizes); }

  AYCWStatus status;
  List<Json> prizes;
};

/// Never sent: the calls send nothing.
struct AYCW_NewGame {
  void Fields(Archive& field);

  bool force = false;
};

struct AYCW_GetStatusResponse {
  void Fields(Archive& field);

  AYCWUserData aycw;
};

}  // namespace tresk::events
