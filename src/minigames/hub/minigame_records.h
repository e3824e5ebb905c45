#pragma once

#include <string>

#include "backend/records/server_call.h"
#include "data/config/config_object.h"
#include "data/prizes/extended_prize.h"
#include "foundation/async/promise.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/json.h"

// The hub's configuration, and each minigame's progress as the server tells it.
namespace tresk::minigames {

/// The text box at the foot of a list.
struct FillerBoxData {
  void Fields(Archive& field);

  bool enabled = false;
  bool hasText = false;
  std::string textKey;
};

/// One minigame that the hub knows; its id is also that of its cell and of its status.
struct MinigameData {
  void Fields(Archive& field);

  const std::string& ID() const { return id; }
  int Rank() const { return rank; }
  bool Enabled() const { return enabled; }
  bool NewElement() const { return newElement; }

  std::string id;
  int rank = 0;
  bool enabled = false;
  bool newElement = false;
};

/// "minigames" named "default".
struct MinigameConfig : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"minigames"};
  void Fields(Archive& field) override;

  List<MinigameData> MinigamesList() const { return minigamesList; }
  List<MinigameData> EnabledMinigamesList() const;
  const FillerBoxData& FillerBox() const { return fillerBox; }
  bool ShouldOrderByNotifications() const { return shouldOrderByNotifications; }

  List<MinigameData> minigamesList;
  FillerBoxData fillerBox;
  bool shouldOrderByNotifications = false;
};

/// The configuration as the server's payload carries it; it adds nothing.
using MinigameSerializationConfig = MinigameConfig;

/// "minigames" named "default", from the configuration service.
Promise<Ref<MinigameConfig>> MinigamesConfig();

/// One minigame's progress towards its goal.
struct MinigameStatus {
  void Fields(Archive& field);

  bool IsValid() const { return !id.empty() && targetValue >= 0 && currentValue >= 0; }
  bool HasPrizes() const { return !prizes.IsEmpty(); }
  List<Ref<data::IExtendedPrize>> Prizes() const { return data::ReadPrizes(prizes); }
  void Update(const MinigameStatus& status) { *this = status; }

  std::string id;
  int targetValue = 0;
  int currentValue = 0;
  List<Json> prizes;
};

struct Minigames_GetStatus_Response : backend::ServerCallResponse {
  void Fields(Archive& field);

  List<MinigameStatus> status;
};

/// The hub's context: the server's progress and the configuration, either of which may be absent.
struct MinigamesContext : RefCounted, navigation::IPanelContext {
  /// Copies the statuses of `ctx` into those of the same ids, or takes its list when there is none.
  void UpdateContext(const MinigamesContext& ctx);

  Optional<List<MinigameStatus>> status;
  Ref<MinigameConfig> Config;
};

}  // namespace tresk::minigames
