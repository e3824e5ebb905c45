#pragma once

#include <string>

#include "clubs/model/team_division_config.h"
#include "foundation/async/promise.h"
#include "foundation/services/located.h"
#include "platform/base/cancellation.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "platform/base/ref.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/services/asset_bundle.h"

// What every division screen shares: the runtime view of each division with its state, and the
// catalogue of the divisions' pictures, which comes from the bundle that the configuration names.
namespace tresk::competitions {

/// One division now.
class DivisionData : public RefCounted {
 public:
  enum class State { Visible = 0, Active = 1, Inactive = 2 };

  explicit DivisionData(clubs::DivisionConfig config) : Config(std::move(config)) {}

  /// Afresh at each read: a division follows its event's windows.
  State CurrentState() const { return GetDivisionState(Config); }
  static State GetDivisionState(const clubs::DivisionConfig& config);

  clubs::DivisionConfig Config;
};

/// Every configured division, lowest first: `ServiceLocator::DivisionsDataProvider()`. The list is
/// made from the configuration the first time it is asked for, and kept for the run.
class DivisionsDataProvider : public SharedAsset {
 public:
  const List<Ref<DivisionData>>& GetDivisionsData();
  /// None for a division that the configuration lacks.
  Ref<DivisionData> GetDivisionData(const std::string& divisionBundleId);
  List<Ref<DivisionData>> GetVisibleOrActiveDivisionsData();

 private:
  List<Ref<DivisionData>> divisions_;
};

/// One division's pictures, as full sprite names.
struct DivisionBundleData {
  void Fields(Archive& field);

  std::string name;
  std::string frameV2;
  std::string crest;
  std::string teamLeaderboardChest;
  std::string roundLeaderboardChest;
  std::string teamChestPreview;
  std::string booster;
  /// The chest that the club chest opens in.
  std::string teamChest;
  /// The names of this division's own crest cells; empty for the default ones.
  std::string customPrefabCrest;
  std::string customPrefabCrestOnly;
};

/// The catalogue of the bundle "divisions": "divisions.json" names its pictures and the crest
/// cells, which are the screens' own templates.
struct DivisionGraphics : RefCounted {
  static constexpr const char* kCrestCell = "crest";
  static constexpr const char* kCrestOnlyCell = "crestOnly";

  void Fields(Archive& field);
  void Qualify(const std::string& bundle);

  /// The entry of a division, or none.
  Optional<DivisionBundleData> operator[](const std::string& name) const;
  std::string GetFrame(const std::string& name) const;
  /// The name of the crest cell of a division: its own, or the default of the kind.
  std::string GetCrestPrefab(const DivisionData& divisionData, bool crestOnly) const;
  /// The medal frame at that index, or the default one.
  std::string GetVanity(int index) const;

  List<DivisionBundleData> divisions;
  std::string defaultFrameV2;
  std::string divisionScrollElementPrefab = kCrestCell;
  std::string divisionScrollElementOnlyCrestPrefab = kCrestOnlyCell;
  /// The chest that a division's reward opens in.
  std::string divisionPrizeChest;
  std::string championshipPrisonPreview;
  std::string defaultVanity;
  List<std::string> vanities;

  /// The bundle that the names point into, once they came from one.
  Optional<Handle<AssetBundle>> bundle;
  /// True once that bundle is unloaded (a hard reset unloads them all): the names find no picture
  /// until the catalogue is loaded again.
  bool IsStale() const { return bundle && !*bundle; }
};

/// Waits for the bundles, then loads the catalogue of the configuration's `bundleUrl`. A
/// cancellation rejects without a log; any other failure is logged and rejects.
Promise<Ref<DivisionGraphics>> LoadDivisionGraphics(CancellationToken cancel = {});

}  // namespace tresk::competitions

TRESK_LOCATED(DivisionsDataProvider, competitions::DivisionsDataProvider)
