#pragma once

#include <string>

#include "cloud/records/special_event.h"
#include "foundation/services/located.h"
#include "platform/base/action.h"
#include "platform/base/date_time.h"
#include "platform/base/enum_names.h"
#include "platform/base/ordered_map.h"
#include "platform/base/static.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"

namespace tresk::app {
class AppInitializer;
}

namespace tresk {
class ICondition;
}

namespace tresk::ftue {

class HintBalloon;
struct HintBaloonData;

/// What the hints ask of the ticketed special events, which register it from their `Install`:
/// `app.Add(ftue::SpecialEventHints{...})`. Without it, the hints wait for no event and hint at
/// none.
struct SpecialEventHints {
  Func<bool()> isReady;
  /// The event being run, or none.
  Func<Ref<cloud::SpecialEvent>()> currentEvent;
};

/// Points the player at features not yet tried: at most one speech bubble a pass, a marker on the
/// other hinted buttons. The entries live in the device's preferences, and no bubble opens before
/// the first run is completed. `ServiceLocator::HintBalloonManager()`.
class HintBalloonManager : public Component {
 public:
  enum class Type {
    None = -1,
    SpecialEvent,
    SpecialOffer,
    T_OtherUserProfile,
    T_MyProfile,
    T_FriendList,
    NewTable,
    FreeCoins,
    GameTicket,
    Advent,
    Messages,
    Leagues,
    LeagueChampions,
    Piggy,
    DailyMissions,
    DailyMissionGame,
    SuperMission,
    Bar,
    Tombola,
    Adventure,
    AYCW,
    Trains,
    Teams,
    TeamBattle,
  };

  /// Higher first.
  struct Priority {
    float specialEvent = 100, specialOffer = 95, newTable = 90, freeCoins = 85, gameTicket = 80,
          t_OtherUserProfile = 75, t_MyProfile = 74, t_FriendList = 73, Advent = 70, messages = 65,
          leagues = 60, leagueChampions = 59, piggy = 55, dailyMissions = 50, dailyMissionGame = 49,
          superMisssion = 48, bar = 45, tombola = 40, adventure = 35, aycw = 30, train = 25,
          teams = 20, teamBattle = 15;
  };

  /// One hint, as it is stored.
  struct Data {
    void Fields(Archive& field);
    /// The largest date for none.
    DateTime EndDate() const;
    void SetEndDate(DateTime date);

    std::string id;
    Type type = Type::None;
    /// Must have been opened before this one shows.
    Type blokedBy = Type::None;
    float priority = 0;
    bool seenBalloon = false;
    bool opened = false;
    bool isNews = false;
    bool ignoreSeenBalloon = false;
    std::string endDate;
    std::string featureVersion = "99";
    std::string newType;
    /// From the catalogue; not stored.
    Handle<ICondition> showCondition;
  };

  static const Static<bool> initialized;
  static const Static<bool> newTableChecked;
  static const Static<bool> sessionOpenedMyProfile;

  void Inject(Container& container) override;
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  /// One display pass.
  void RaiseEvents();
  /// Refreshes the built-in entries and the catalogue's; a failure is logged.
  void OnOpenAppDone();
  void Subscribe(Handle<HintBalloon> balloon);
  void Unsubscribe(Handle<HintBalloon> balloon);
  /// The player used the hinted feature.
  void Opened(Type type);
  void Opened(const std::string& newType);
  void SeenBalloon(Type type);
  void SeenBalloon(const std::string& newType);

  Handle<HintBaloonData> hintBaloonData;
  int maxDays = 30;
  Priority priorities;
  bool debugCondition = false;
  OrderedMap<Type, Data> dataDict;
  OrderedMap<std::string, Data> dynamicDataDict;
  List<Handle<HintBalloon>> activeHints;
  List<Type> sessionSeenBalloons;
  List<std::string> dynamicSessionSeenBalloons;

 private:
  void LoadEntries();
  void OpenAppPass();
  void AddBuiltIn(Type type, std::string id, float priority, DateTime end, bool isNews,
                  std::string featureVersion, Type blockedBy = Type::None);
  /// Drops a stored entry whose id is no longer the type's, with the preference of its old id.
  void ResetChangedId(OrderedMap<Type, Data>& entries, Type type, const std::string& id);
  void AddLeagueHints();
  void InjectCatalogueEntries();
  Routine StartRoutineBody();
  void AddSpecialEvent();
  bool Eligible(const Data& entry, bool canShowBalloon) const;
  void SaveAll();
  void MarkSessionSeen();
  DateTime JoinDate() const;
  DateTime NowPlusMaxDays() const;

  Handle<app::AppInitializer> initializer_;
};

TRESK_ENUM_NAMES(HintBalloonManager::Type, None, SpecialEvent, SpecialOffer, T_OtherUserProfile,
                 T_MyProfile, T_FriendList, NewTable, FreeCoins, GameTicket, Advent, Messages,
                 Leagues, LeagueChampions, Piggy, DailyMissions, DailyMissionGame, SuperMission,
                 Bar, Tombola, Adventure, AYCW, Trains, Teams, TeamBattle);

/// For callers that are not injected: does nothing while there is no manager.
struct HintBalloonManagerWrapper : SharedAsset {
  void Inject(Container& container) override;
  void Subscribe(Handle<HintBalloon> balloon) const;
  void Unsubscribe(Handle<HintBalloon> balloon) const;
  void RaiseEvents() const;
  void SeenBalloon(HintBalloonManager::Type type) const;
  void Opened(HintBalloonManager::Type type) const;

  Handle<HintBalloonManager> hbm;

 private:
  Handle<HintBalloonManager> Manager() const;
};

/// Which hint an event is about.
struct HintBalloonEventArgs {
  HintBalloonManager::Type type = HintBalloonManager::Type::None;
};

/// The catalogue of hints that need no code: each names a dynamic key, or configures a built-in
/// type.
struct HintBaloonData : SharedAsset {
  struct HintBaloonEntry {
    std::string name;
    float priority = 0;
    bool isNews = false;
    std::string type;
    HintBalloonManager::Type oldType = HintBalloonManager::Type::None;
    bool ignoreSeenBalloon = false;
    std::string endDate;
    std::string featureVersion;
    Handle<ICondition> showCondition;
  };

  List<HintBaloonEntry> dynamicBaloons;
};

/// A feature's entry of the catalogue, from its `Install`: `app.Add(ftue::CatalogueHint{...})`.
/// The feature hangs the balloon on its own button; `condition`, when given, makes the entry's show
/// condition as the catalogue fills.
struct CatalogueHint {
  HintBaloonData::HintBaloonEntry entry;
  Func<Handle<ICondition>()> condition;
};

}  // namespace tresk::ftue

TRESK_LOCATED(HintBalloonManager, ftue::HintBalloonManager)
