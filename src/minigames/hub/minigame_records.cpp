#include "minigames/hub/minigame_records.h"

namespace tresk::minigames {

void FillerBoxData::Fields(Archive& field) {
  field("enabled", enabled);
  field("hasText", hasText);
  field("textKey", textKey);
}

void MinigameData::Fields(Archive& field) {
  field("id", id);
  field("rank", rank);
  field("enabled", enabled);
  field("newElement", newElement);
}

void MinigameConfig::Fields(Archive& field) {
  field("minigamesList", minigamesList);
  field("fillerBox", fillerBox);
  field("shouldOrderByNotifications", shouldOrderByNotifications);
}

List<MinigameData> MinigameConfig::EnabledMinigamesList() const {
  return minigamesList.Where([](const MinigameData& data) { return data.enabled; });
}

void MinigameStatus::Fields(Archive& field) {
  field("id", id);
  field("targetValue", targetValue);
  field("currentValue", currentValue);
  field("prizes", prizes);
}

void Minigames_GetStatus_Response::Fields(Archive& field) { field("status", status); }

void MinigamesContext::UpdateContext(const MinigamesContext& ctx) {
  if (!status) {
    status = ctx.status;
    return;
  }
  if (!ctx.status) return;
  for (const MinigameStatus& update : *ctx.status) {
    const int at =
        status->FindIndex([&](const MinigameStatus& own) { return own.id == update.id; });
    if (at >= 0) (*status)[at].Update(update);
  }
}

}  // namespace tresk::minigames
