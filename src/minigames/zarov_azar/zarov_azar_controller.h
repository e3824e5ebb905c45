#pragma once

#include <string>

#include "events/framework/unified_special_event.h"
#include "events/seasonality/seasonality.h"
#include "foundation/services/located.h"
#include "foundation/values/base_config.h"
#include "minigames/zarov_azar/zarov_azar_records.h"
#include "navigation/authorities/authority.h"
#include "platform/base/event.h"

namespace tresk::data {
class TreskUser;
}

// The older dig: a daily mission pays shovels, and each shovel digs a hole of a map that hides
// prizes.
namespace tresk::minigames {

inline constexpr char kZarovAzarPanel[] = "ZarovAzarPanel";
inline constexpr char kZarovAzarAuthorityPopup[] = "ZarovAzarAuthority";
inline constexpr char kZarovAzarEndPopup[] = "ZarovAzarEndPopup";

/// The event's button at home: its picture and countdown, which open its panel.
void BuildZarovAzarHomeButton(Node button);

enum class ZarovAzar_KeyType { plain, leanKey };
TRESK_ENUM_NAMES(ZarovAzar_KeyType, plain, leanKey);

struct ZarovAzarIAP {
  void Fields(Archive& field);
  std::string shortCode;
  int value = 0;
};

/// The event's packs of shovels and the shovel bar's scale, from the game's local configuration.
struct ZarovAzarConfig {
  void Fields(Archive& field);
  List<ZarovAzarIAP> iap;
  int maxShovels = 0;
};

/// The versioned section of the local configuration that holds it.
struct ZarovAzarSerializationConfig : BaseConfig<ZarovAzarConfig> {};

// What the status and its mission derive.
bool GotAllPrizes(const ZarovAzarStatus& status);
bool IsAllDigged(const ZarovAzarStatus& status);
bool HasShovels(const ZarovAzarStatus& status);
bool HasUsedShovels(const ZarovAzarStatus& status);
bool CanBuyShovels(const ZarovAzarStatus& status);
ZarovAzarConfig ZarovAzarLocalConfig();
Optional<ZarovAzarIAP> NextIAP(const ZarovAzarStatus& status, const ZarovAzarConfig& config);
/// Copies a new status into the one that the screens hold.
void UpdateContext(ZarovAzarStatus& cached, const ZarovAzarStatus& status);
void UpdateMission(ZarovAzarMission& cached, const ZarovAzarMission& mission);
std::string ShortMissionDescription(const ZarovAzarMission& mission);
std::string ActionDescriptionKey(const ZarovAzarMission& mission);
std::string GetTranslatedDescription(const ZarovAzarMission& mission);

/// What the controller tells the screens of a dig.
struct DiggedHoleData {
  int holeId = 0;
  bool prizeFound = false;
  List<Ref<data::IExtendedPrize>> prizeDetails;
  Ref<data::TreskUser> oldUser;
};

/// The event that carries one dig to the screens.
using MotraEventDiggedHoleData = Event<const DiggedHoleData&>;

/// The event's three server operations, the user manager's; a test gives its own.
class ZarovAzarOperations : public RefCounted {
 public:
  virtual ~ZarovAzarOperations() = default;
  virtual Promise<Ref<ZarovAzarStatus>> GetStatus();
  virtual Promise<ZarovAzar_CompleteMission_Response> CompleteMission();
  virtual Promise<ZarovAzar_Dig_Response> Dig(int holeId);
};

/// Loads and caches the event's status, claims the mission, digs and buys shovels, and tells the
/// screens through its events: `ServiceLocator::ZarovAzarController()`.
class ZarovAzarController : public events::SeasonalityCachingPanelContextProvider<ZarovAzarStatus>,
                            public events::IUnifiedSpecialEventController {
 public:
  static constexpr char KEY_FIRST_TIME[] = "ZarovAzar_FirstTimeGetStatus_{0}";
  static constexpr char MISSION_KEY[] = "LAST_SLIDER_VALUE_MISSION_ID_{0}";

  std::string SeasonalityEventName() const override { return "zarovAzar"; }
  std::string EventType() const override { return "zarovAzar"; }
  void SetCurrentEvent(Ref<events::UnifiedSpecialEvent> evt) override {
    CurrentEvent = std::move(evt);
  }
  bool IsVisibleForUser() override;
  bool HasHomeButton() const override { return true; }
  Promise<Template> LoadButtonPrefab() override;
  bool IsEventReady() const { return static_cast<bool>(CurrentEvent); }
  /// The status kept, unless it was read on an earlier UTC day.
  navigation::ContextPromise GetContext(
      Ref<navigation::IPanelContextProviderArgs> args = {}) override;

  void CompleteMission();
  void DigHole(int cellId);
  void BuyShovels();
  void CloseEndOverlay();
  /// Once the UTC day that the status kept was read on has passed, reads that of the new day, once,
  /// and tells it, as the open panel asks while its countdown runs.
  void ReadTheNewDay();
  void InvalidateContextOnExit();
  void AfterDelta(Ref<data::TreskUser> oldUser);

  /// The mission instance that the mission banner showed last.
  static std::string LastMissionShown();
  static void SetLastMissionShown(const std::string& missionInstanceId);

  Template zarovAzarEventButtonPrefab = BuildZarovAzarHomeButton;
  Ref<ZarovAzarOperations> operations = MakeRef<ZarovAzarOperations>();
  Event<> OnShovelsAdded;
  Event<Ref<ZarovAzarStatus>> OnContextUpdated;
  Event<Ref<ZarovAzarStatus>> OnCloseEndOverlay;
  MotraEventDiggedHoleData OnHoleDigged;
  MotraEventDiggedHoleData OnHoleFailedToDig;
  Ref<events::UnifiedSpecialEvent> CurrentEvent;

 protected:
  Promise<Ref<ZarovAzarStatus>> DoGetContext(Ref<navigation::NoArgs> args) override;

 private:
  Task<Ref<ZarovAzarStatus>> Load();
  std::string readOn_;       // the UTC day of the status kept
  std::string readAgainOn_;  // the UTC day on which the open panel last asked for it again
  Task<> RunReadTheNewDay();
  Task<Template> LoadButton();
  Task<> RunCompleteMission();
  Task<> RunDigHole(int cellId);
  Task<> RunBuyShovels();
};

/// Opens the event's popup at home when the day's mission is new or reached, once a UTC day.
class ZarovAzarAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  static constexpr char KEY_NEW_MISSION[] = "NewMissionAuthoritySeen_{0}";
  static constexpr char KEY_COMPLETED_MISSION[] = "CompletedMissionAuthoritySeen_{0}";
  static constexpr char NOTIFICATION_NEW_MISSION[] = "new_mission";
  static constexpr char NOTIFICATION_COMPLETED_MISSION[] = "mission_completed";

  struct ZarovAzar_HintData {
    void Fields(Archive& field) { field("status", status); }
    std::string status;
  };

  void OnEnable() override;
  void OnDisable() override;
  float Priority() const override { return 765; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner& runner) override;

  bool NewMissionSeen() const;
  void SetNewMissionSeen(bool seen);
  bool CompletedMissionSeen() const;
  void SetCompletedMissionSeen(bool seen);

  /// Whether the popup is held back; the driver's "older-dig-popup off", which a restart in place
  /// keeps.
  static const Static<bool> popupHeld;

 protected:
  List<std::string> RelatedPanelNames() const override { return {kZarovAzarAuthorityPopup}; }

 private:
  Subscription panel_;
};

}  // namespace tresk::minigames

TRESK_LOCATED(ZarovAzarController, minigames::ZarovAzarController)
