/*
 * Lists the fields of the first-run records for the archive that carries them to and from the
 * server. The quoted names are the keys in that data, so a member can be renamed freely, but a
 * changed key breaks the exchange.
 */
#include "ftue/steps/ftue_records.h"

#include "platform/base/archive.h"

namespace tresk::ftue {

List<std::string> ChooseTableTutorialStepIds() {
  return {std::string(EnumName(ChooseTableTutorialStepId::CHOOSE_TABLE_FTUE_00))};
}

void FTUEStatus::Fields(Archive& field) { field("ftueSteps", ftueSteps); }

void FTUE_GetStatusResponse::Fields(Archive& field) { field("ftueSteps", ftueSteps); }

void FTUE_SetStep::Fields(Archive& field) {
  // This method hides the one of the base, whose fields are included only through this call.
  ServerCallData::Fields(field);
  field("stepId", stepId);
}

void FTUE_SetMultipleStep::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("steps", steps);
}

void FTUE_SetStepResponse::Fields(Archive& field) { field("result", result); }

void FTUE_Step::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("step", step);
}

void FTUE_SeasonPass_Step::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("step", step);
}

void TutorialSkipPrizes::Fields(Archive& field) {
  field("coins", coins);
  field("tokens", tokens);
}

void TutorialSkipResponse::Fields(Archive& field) {
  KorvexDeltaServerResponse::Fields(field);
  field("result", result);
  field("prizes", prizes);
}

void TutorialRedeemRewardResponse::Fields(Archive& field) { field("prizes", prizes); }

}  // namespace tresk::ftue
