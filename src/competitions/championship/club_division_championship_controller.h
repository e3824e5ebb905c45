#pragma once

#include <string>

#include "events/framework/unified_special_event.h"
#include "foundation/services/located.h"
#include "platform/base/optional.h"
#include "platform/engine/application/shared_asset.h"

// The club championship: the live event in whose active window the highest division is played,
// and the multiplier that its clubs' members may play its tables at.
namespace tresk::competitions {

inline constexpr char kChampionshipEventType[] = "clubDivisionChampionship";

/// `ServiceLocator::ClubDivisionChampionshipController()`. Every way into a table asks it for the
/// table's multiplier, which is 1 unless the player's club plays the championship now.
class ClubDivisionChampionshipController : public SharedAsset,
                                           public events::IUnifiedSpecialEventController {
 public:
  static constexpr const char* MultiplierKey = "ClubDivisionChampionshipMultiplier";

  std::string EventType() const override { return kChampionshipEventType; }
  void SetCurrentEvent(Ref<events::UnifiedSpecialEvent> evt) override { CurrentEvent = evt; }
  bool IsVisibleForUser() override { return true; }
  bool HasHomeButton() const override { return false; }
  Promise<Template> LoadButtonPrefab() override;

  bool IsCurrentUserInChampionship() const;
  bool IsChampionshipTable(const std::string& tableId) const;
  bool IsMultiplierEnabled(bool friendsMatch, const Optional<std::string>& tableId = {}) const;
  int MatchMultiplier(const Optional<std::string>& tableId, bool friendsMatch) const;
  /// The multiplier that the player chose; 1 until one is.
  static int StoredMultiplier();
  /// Refuses one below 1.
  static void SetStoredMultiplier(int multiplier);

  Ref<events::UnifiedSpecialEvent> CurrentEvent;
};

}  // namespace tresk::competitions

TRESK_LOCATED(ClubDivisionChampionshipController, competitions::ClubDivisionChampionshipController)
