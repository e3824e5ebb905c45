/*
 * Maps the records of the dig to named fields of an archive, so that a nested record, such as the
 * mission inside the status, is walked through its own method. The quoted names are the keys of
 * the data, so a renamed member must keep its string.
 */
#include "minigames/zarov_azar/zarov_azar_records.h"

namespace tresk::minigames {

void ZarovAzar_DescriptionParams::Fields(Archive& field) {
  field("type", type);
  field("value", value);
}

void ZarovAzar_DescriptionKeyComponents::Fields(Archive& field) {
  field("descriptionKey", descriptionKey);
  field("args", args);
}

void ZarovAzarMission::Fields(Archive& field) {
  field("descriptionKey", descriptionKey);
  field("shortDescriptionKey", shortDescriptionKey);
  field("completed", completed);
  field("actionDescriptionKey", actionDescriptionKey);
  field("currentValue", currentValue);
  field("targetValue", targetValue);
  field("reward", reward);
  field("actionPanel", actionPanel);
  field("missionId", missionId);
  field("objective", objective);
  field("missionInstanceId", missionInstanceId);
}

void ZarovAzarPrize::Fields(Archive& field) {
  field("type", type);
  field("redeemed", redeemed);
  field("prizeRangeMin", prizeRangeMin);
  field("prizeRangeMax", prizeRangeMax);
}

void ZarovAzarStatus::Fields(Archive& field) {
  field("instanceEndTime", instanceEndTime);
  field("shovels", shovels);
  field("shovelsUsed", shovelsUsed);
  // This key has an underscore, unlike its neighbours, and must keep it to match the data.
  field("iap_purchased", iap_purchased);
  field("mission", mission);
  field("prizes", prizes);
  field("holes", holes);
}

void DigResponsePrize::Fields(Archive& field) {
  field("prizeFound", prizeFound);
  field("prizeDetails", prizeDetails);
}

void ZarovAzar_Dig::Fields(Archive& field) {
  // The base adds its fields first; without this call the request would carry the hole alone.
  ServerCallData::Fields(field);
  field("holeId", holeId);
}

void ZarovAzar_GetStatus_Response::Fields(Archive& field) { field("status", status); }

void ZarovAzar_CompleteMission_Response::Fields(Archive& field) {
  field("result", result);
  field("status", status);
}

void ZarovAzar_Dig_Response::Fields(Archive& field) {
  // The delta response's own fields come through its base, then those of the dig.
  KorvexDeltaServerResponse::Fields(field);
  field("message", message);
  field("result", result);
  field("holeId", holeId);
  field("status", status);
  field("prize", prize);
}

}  // namespace tresk::minigames
