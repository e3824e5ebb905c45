#pragma once

#include <string>

#include "cloud/records/reward_records.h"
#include "events/framework/unified_special_event.h"
#include "foundation/services/located.h"
#include "navigation/contexts/caching_context_provider.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/archive.h"
#include "progression/super_mission/super_mission_config.h"

namespace tresk::data {
class TableConfig;
}

namespace tresk::progression {

class SuperMissionFiller;

inline constexpr char kSuperMissionPanel[] = "SuperMissionPanel";
inline constexpr char kSuperMissionInfoPanel[] = "SuperMissionInfoPanel";
inline constexpr char kSuperMissionChestPanel[] = "SuperMissionChestPanel";
inline constexpr char kSuperMissionV2ConfirmPopup[] = "SuperMissionV2ConfirmPopup";
inline constexpr char kSuperMissionEventType[] = "vegas";
inline constexpr char kSuperMissionLock[] = "specialEvents_vegas";

/// The pictures of the feature's bundle, "<bundleUrl>.json", by name.
struct SuperMissionArt {
  void Fields(Archive& field);

  std::string homeButton;
  std::string starOn;
  std::string starOff;
  std::string starBig;
  std::string light;
  /// The chest of a checkpoint without its own.
  std::string defaultChest;
  std::string defaultChestOpen;
  /// By checkpoint index.
  List<std::string> chests;
  List<std::string> chestsOpen;
  /// The lengths of the ready-made runs of stars.
  List<int> starBlocks;
};

/// The feature's graphics: the star, the chests, and the ready-made runs of stars.
struct SuperMissionPrefabAsset : RefCounted {
  struct StarBlock {
    int count = 0;
    Template prefab;
  };

  static Ref<SuperMissionPrefabAsset> FromArt(const SuperMissionArt& art);

  const Template& StarPrefab() const { return starPrefab; }
  /// The checkpoint's own chest, or the default one past the list.
  const Template& GetPrizeChest(int index) const;
  /// The ready-made run of exactly `dimension` stars; none when there is no such run.
  Optional<Template> GetStarBlock(int dimension) const;

  Template starPrefab;
  Template defaultChest;
  List<StarBlock> starBlocks;
  List<Template> prizeChests;
  Template homeButton;
};

/// What the super mission's panel is filled with.
struct SuperMissionContext : RefCounted, navigation::IPanelContext {
  Ref<SuperMissionPrefabAsset> graphics;
};

/// Waits for the bundles, then loads the graphics that the configuration names. A failure is
/// logged and passed on.
Promise<Ref<SuperMissionPrefabAsset>> LoadSuperMissionGraphics(SuperMissionConfigData config);

/// Takes part in the live events as "vegas" and builds the super mission panel's context. It keeps
/// no event state: the stars, the window and the chests are the player record's.
class SuperMissionController : public navigation::CachingPanelContextProvider<SuperMissionContext>,
                               public events::IUnifiedSpecialEventController {
 public:
  std::string EventType() const override { return kSuperMissionEventType; }
  void SetCurrentEvent(Ref<events::UnifiedSpecialEvent>) override {}
  bool IsVisibleForUser() override;
  bool HasHomeButton() const override { return true; }
  Promise<Template> LoadButtonPrefab() override;

  static SuperMissionConfigData Config() { return SuperMissionConfigData::Current(); }
  bool ScrollAnimationSeen() const { return scrollAnimationSeen; }
  void SetScrollAnimationSeen(bool seen) { scrollAnimationSeen = seen; }

  Template homeButtonPrefab;
  bool scrollAnimationSeen = false;
  /// The panel on screen, which the skip popup asks to skip.
  Handle<SuperMissionFiller> panel;

 protected:
  Promise<Ref<SuperMissionContext>> DoGetContext(Ref<navigation::NoArgs> args) override;

 private:
  Task<Ref<SuperMissionContext>> BuildContext();
};

/// The signed-in player's run; an empty one without a player.
data::SuperMission CurrentSuperMission();
/// The player's place at the super table now.
SuperMissionState CurrentSuperMissionState();
/// The super table in the player's league; empty when the catalogue lacks it.
Ref<data::TableConfig> SuperTable();
/// Whether the run is enabled and its window holds the local now.
bool IsSuperMissionRunning(const data::SuperMission& mission);
/// Reports an opened chest.
void SendSuperMissionRedeem(const std::string& chestType,
                            const cloud::RewardRedeemResponse<cloud::NoData>& answer);

}  // namespace tresk::progression

TRESK_LOCATED(SuperMissionController, progression::SuperMissionController)
