/*
 * Holds the dig's data as plain records that pass between the server operations, the controller
 * and the screens. The status is the centre: it gathers the mission, the prizes and the holes, and
 * each of the three answers has room for one, so a claim or a dig can bring fresh state without a
 * second request.
 */
#pragma once

#include <string>

#include "backend/records/server_call.h"
#include "cloud/records/delta_response.h"
#include "data/prizes/extended_prize.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/date_time.h"
#include "platform/base/json.h"

// The older dig's records: the server's requests and answers, and the status they carry.
namespace tresk::minigames {

struct ZarovAzar_DescriptionParams {
  void Fields(Archive& field);
  std::string type;
  std::string value;
};

struct ZarovAzar_DescriptionKeyComponents {
  void Fields(Archive& field);
  std::string descriptionKey;
  List<ZarovAzar_DescriptionParams> args;
};

/// The day's mission.
struct ZarovAzarMission {
  void Fields(Archive& field);

  // Equality counts: 5 of 5 is reached, 4 of 5 is not. A mission left at its defaults, 0 of 0,
  // reads as reached too.
  bool IsTargetReached() const { return currentValue >= targetValue; }
  // Needs both the count and the flag: 5 of 5 with the flag unset is reached but not completed,
  // and 3 of 5 with the flag set is not completed either.
  bool IsCompleted() const { return IsTargetReached() && completed; }

  ZarovAzar_DescriptionKeyComponents descriptionKey;
  std::string shortDescriptionKey;
  bool completed = false;
  std::string actionDescriptionKey;
  int currentValue = 0;
  int targetValue = 0;
  int reward = 0;
  std::string actionPanel;
  std::string missionId;
  std::string objective;
  std::string missionInstanceId;
};

/// A prize hidden in the map.
struct ZarovAzarPrize {
  void Fields(Archive& field);
  std::string type;
  bool redeemed = false;
  int prizeRangeMin = 0;
  int prizeRangeMax = 0;
};

/// The event's status, and the context of its panel.
struct ZarovAzarStatus : RefCounted, navigation::IPanelContext {
  void Fields(Archive& field);

  DateTime instanceEndTime;
  int shovels = 0;
  int shovelsUsed = 0;
  int iap_purchased = 0;
  ZarovAzarMission mission;
  List<ZarovAzarPrize> prizes;
  List<bool> holes;
};

struct DigResponsePrize {
  void Fields(Archive& field);
  // Nothing is kept here: each call hands the raw JSON to the reader again, so a caller that needs
  // the list twice should hold on to it.
  List<Ref<data::IExtendedPrize>> PrizeDetails() const { return data::ReadPrizes(prizeDetails); }

  bool prizeFound = false;
  List<Json> prizeDetails;
};

struct ZarovAzar_GetStatus_Response : backend::ServerCallResponse {
  void Fields(Archive& field);
  Ref<ZarovAzarStatus> status;
};

struct ZarovAzar_CompleteMission_Response : backend::ServerCallResponse {
  void Fields(Archive& field);
  bool result = false;
  Ref<ZarovAzarStatus> status;
};

struct ZarovAzar_Dig_Response : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field);
  std::string message;
  bool result = false;
  int holeId = 0;
  Ref<ZarovAzarStatus> status;
  DigResponsePrize prize;
};

// Neither request adds a field to the base call, so the type is what tells them apart.
struct ZarovAzar_GetStatus : backend::ServerCallData {};
struct ZarovAzar_CompleteMission : backend::ServerCallData {};

/// A dig of one hole of the map.
struct ZarovAzar_Dig : backend::ServerCallData, cloud::IDeltaQuery<ZarovAzar_Dig_Response> {
  void Fields(Archive& field);
  int holeId = 0;
};

}  // namespace tresk::minigames
