#pragma once

#include <string>

#include "backend/records/server_call.h"
#include "cloud/records/delta_response.h"
#include "platform/base/enum_names.h"
#include "platform/base/json.h"
#include "platform/base/list.h"

// What the first run sends to the server and reads back.
namespace tresk::ftue {

/// The steps of the chooser's walk in the 2023 first run, saved as the player's named steps.
enum class ChooseTableTutorialStepId { CHOOSE_TABLE_FTUE_00 = 0 };
TRESK_ENUM_NAMES(ChooseTableTutorialStepId, CHOOSE_TABLE_FTUE_00);

/// Their ids.
List<std::string> ChooseTableTutorialStepIds();

/// The named first-run steps that the player has been through, in the server's order.
struct FTUEStatus {
  void Fields(Archive& field);

  List<std::string> ftueSteps;
};

/// The status request in its query form; it has nothing of its own.
struct FTUE_GetStatus : backend::ServerCallData {};

struct FTUE_GetStatusResponse : backend::ServerCallResponse {
  void Fields(Archive& field);

  List<std::string> ftueSteps;
};

struct FTUE_SetStep : backend::ServerCallData {
  void Fields(Archive& field);

  std::string stepId;
};

struct FTUE_SetMultipleStep : backend::ServerCallData {
  void Fields(Archive& field);

  List<std::string> steps;
};

struct FTUE_SetStepResponse : backend::ServerCallResponse {
  void Fields(Archive& field);

  /// The server stored the step or steps.
  bool result = false;
};

struct FTUE_StepResponse : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field) { KorvexDeltaServerResponse::Fields(field); }
};

/// The linear flow's new position.
struct FTUE_Step : backend::ServerCallData, cloud::IDeltaQuery<FTUE_StepResponse> {
  void Fields(Archive& field);

  int step = 0;
};

/// The season pass keeps its step with records of its own; these have the same shape.
struct FTUE_SeasonPass_Step_Response : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field) { KorvexDeltaServerResponse::Fields(field); }
};

struct FTUE_SeasonPass_Step : backend::ServerCallData,
                              cloud::IDeltaQuery<FTUE_SeasonPass_Step_Response> {
  void Fields(Archive& field);

  int step = 0;
};

struct TutorialSkipPrizes {
  void Fields(Archive& field);

  int coins = 0;
  int tokens = 0;
};

struct TutorialSkipResponse : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field);

  bool result = false;
  TutorialSkipPrizes prizes;
};

/// The extra data of a redeemed tutorial reward: prizes as the store reads them.
struct TutorialRedeemRewardResponse {
  void Fields(Archive& field);

  Json prizes;
};

}  // namespace tresk::ftue
