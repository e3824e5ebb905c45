#pragma once

#include <map>
#include <string>

#include "cloud/records/reward_records.h"
#include "events/framework/unified_special_event.h"
#include "foundation/services/located.h"
#include "match/join/choose_table_extension.h"
#include "navigation/panels/panel_proxy.h"
#include "platform/base/archive.h"
#include "platform/base/event.h"
#include "platform/engine/application/shared_asset.h"
#include "progression/missions/milestones_records.h"

namespace tresk::match {
class IFeatureTableButton;
}

namespace tresk::progression {

class BaseAdventureMainPanel;
class BaseAdventurePrizePanel;

inline constexpr char kAdventureMainPanelProxy[] = "AdventureMainPanelProxy";
inline constexpr char kAdventurePrizePanelProxy[] = "AdventurePrizePanelProxy";
inline constexpr char kAdventureChoosePanel[] = "AdventureChoosePanel";
inline constexpr char kAdventureInfoPopup[] = "AdventureInfoPopup";
inline constexpr char kAdventureEventType[] = "adventure";

/// What the adventure asks of the server. No server serves the ladders yet, so each call rejects
/// at once; tests and the driver put their own answers in its place.
struct AdventureOperations {
  Func<Promise<Milestones>(std::string id)> getMilestones;
  Func<Promise<MilestoneUserData>(std::string id)> getMilestoneProgress;
  Func<Promise<MissionUserData>(std::string id)> getMissionProgress;
  Func<Promise<MissionUserData>(std::string id)> retryMission;
  Func<Promise<cloud::RewardRedeemResponse<MilestoneUserData>>(std::string id, int index)>
      redeemMilestone;
  Func<Promise<cloud::RewardRedeemResponse<MissionUserData>>(std::string id)>
      redeemConsolationPrize;
};
/// The run's operations; the server's until replaced.
AdventureOperations& AdventureServer();

/// The art of the adventure's bundle, "<name>.json": the map and the pictures on it.
struct AdventureArt {
  void Fields(Archive& field);

  std::string homeButton;
  std::string map;
  std::string avatar;
  std::string chest;
  std::string chestOpen;
  std::string lock;
  std::string key;
};

/// The adventure's screens, made from its bundle.
struct AdventurePanelAsset {
  static AdventurePanelAsset FromArt(const AdventureArt& art);

  Template adventurePrizePanel;
  Template adventureMainPanel;
  Template homeButton;
};

/// The player's progress on the ladder and on its missions, kept until something changes them.
class AdventureDataCache : public SharedAsset {
 public:
  Promise<MilestoneUserData> GetMilestoneProgress(std::string id);
  Promise<MissionUserData> GetMissionProgress(std::string id);
  void InvalidateCache();

  std::map<std::string, MilestoneUserData> milestoneCache;
  std::map<std::string, MissionUserData> missionCache;
  Event<> OnCacheUpdated;
};

/// The adventure: whether it is on, its table in the chooser, a match there, the ladder and the
/// player's progress. It decides once, after open-app, whether it runs: its window, table and
/// bundle come from the local `milestones` section.
class AdventureController : public SharedAsset, public match::IChooseTableControllerExtension {
 public:
  static constexpr int kKeys = 3;

  void Inject(Container& container) override;

  bool IsEnabled() const;
  static List<int> keyIndex() { return {0, 3, 7}; }
  Ref<data::TableConfig> GetTable();

  void AddTables(match::TableList& currentTables, int userLeague, data::PlayMode playMode,
                 int players, bool treskone) override;
  int GetCenteredTableId(const match::TableList& activeTables) override;
  bool HandleTableClick(const Table& table, const Invite& invite) override;

  /// The chooser's button of the adventure's table under `container`; a tap plays it here.
  Promise<Ref<match::IFeatureTableButton>> PopulateTable(Node container);
  void ChooseTable(Ref<data::TableConfig> table);
  static bool CheckCurrency(const data::TableConfig& table);
  void EnterInRoom();

  Promise<Milestones> GetMilestones();
  Promise<MilestoneUserData> GetMilestoneProgressData();
  void InvokeRedeemed();
  void ResetCache();
  /// Readiness as open-app decides it; also for tests.
  Promise<> SetReady();

  bool IsReady = false;
  Optional<std::string> tableId;
  Ref<data::TableConfig> tableConfig;
  Template AdventurePrizePanel;
  Template AdventureMainPanel;
  Optional<Milestones> milestones;
  Optional<MilestoneUserData> milestoneData;
  Event<> prizeRedeemed;

 private:
  Task<> Ready();
  Task<> Join();
  bool decided_ = false;
  /// The decision after open-app: on, with its screens.
  bool onThisRun_ = false;
};

/// The chooser's way to the adventure.
class AdventureChooseTableControllerExtension : public match::IChooseTableControllerExtension {
 public:
  void AddTables(match::TableList& currentTables, int userLeague, data::PlayMode playMode,
                 int players, bool treskone) override;
  int GetCenteredTableId(const match::TableList& activeTables) override;
  bool HandleTableClick(const Table& table, const Invite& invite) override;
};

/// The adventure among the live events, for its home button: "adventure".
class AdventureUnifiedSpecialEventAdapter : public SharedAsset,
                                            public events::IUnifiedSpecialEventController {
 public:
  std::string EventType() const override { return kAdventureEventType; }
  void SetCurrentEvent(Ref<events::UnifiedSpecialEvent>) override {}
  /// While the adventure runs in this run: a season that opens later waits for the next start, and
  /// its button with it.
  bool IsVisibleForUser() override;
  bool HasHomeButton() const override { return true; }
  Promise<Template> LoadButtonPrefab() override;
};

/// Makes the two big panels behind their proxies, once each, from the bundle's templates.
class AdventureManager : public SharedAsset, public navigation::PanelProxy::IPanelCreator {
 public:
  Promise<Ref<navigation::IPanel>> CreatePanel(std::string proxyPanelID) override;

  Node mainPanelPlaceHolder;
  Node prizePanelPlaceHolder;
  Handle<BaseAdventurePrizePanel> PrizePanel;
  Handle<BaseAdventureMainPanel> MainPanel;

 private:
  Task<Ref<navigation::IPanel>> Create(std::string id);
};

/// Loads the screens' templates from the bundle of the configuration.
Promise<AdventurePanelAsset> LoadAdventurePanelAsset();
void BuildAdventureProxy(Node node, const std::string& id);

}  // namespace tresk::progression

TRESK_LOCATED(AdventureController, progression::AdventureController)
