#pragma once

#include <string>

#include "cloud/records/delta_response.h"
#include "data/config/config_object.h"
#include "data/prizes/extended_prize.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/date_time.h"
#include "platform/base/enum_names.h"
#include "platform/base/json.h"
#include "ui/time/date_range.h"

// What the dig's server sends and receives, its configuration and its bundle's art.
namespace tresk::minigames {

inline constexpr char kPickaxeEventType[] = "pickaxe";
/// The lock that opens the dig, at a level of its own beside the live events' gates.
inline constexpr char kPickaxeLock[] = "specialEvents_pickaxe";

/// A cell of the grid, from the bottom left: `x` the column, `y` the row. It is also what
/// "Pickaxe_BreakBlock" sends.
struct PickaxeVector2 {
  PickaxeVector2() = default;
  PickaxeVector2(int x, int y) : x(x), y(y) {}
  void Fields(Archive& field);
  bool operator==(const PickaxeVector2&) const = default;

  int X() const { return x; }
  int Y() const { return y; }

  int x = 0;
  int y = 0;
};

/// One step's rewarded video: what it pays, and how many matches it waits for.
struct StepConfig {
  void Fields(Archive& field);

  int videoPicksReward = 0;
  int videoMatchesRequired = 0;
};

/// One kind of mineral: its id names its art in the bundle.
struct PickaxeMineralConfig {
  void Fields(Archive& field);

  const std::string& ID() const { return id; }
  int Height() const { return height; }
  int Width() const { return width; }

  std::string id;
  int height = 1;
  int width = 1;
};

/// "pickaxe", named "newUsers" or "oldUsers": the status's `configType` says which applies.
struct PickaxeConfig : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"pickaxe"};
  void Fields(Archive& field) override;

  bool Enabled() const { return enabled; }
  const std::string& BundleUrl() const { return bundleUrl; }
  const List<StepConfig>& Steps() const { return steps; }
  const List<PickaxeMineralConfig>& Minerals() const { return minerals; }

  bool enabled = false;
  std::string bundleUrl;
  List<StepConfig> steps;
  List<PickaxeMineralConfig> minerals;
};

enum class PickaxeStepState { InProgress = 0, Blocked = 1, ToRedeem = 2, Redeemed = 3 };
TRESK_ENUM_NAMES(PickaxeStepState, InProgress, Blocked, ToRedeem, Redeemed);

/// Set by the server alone: no block broken, some, or all of them.
enum class PickaxeMineralState { Hidden = 0, PartialFound = 1, Found = 2 };
TRESK_ENUM_NAMES(PickaxeMineralState, Hidden, PartialFound, Found);

/// One mineral on the grid: its kind, its lowest column and row, and how much of it is found.
struct PickaxeMineral {
  void Fields(Archive& field);

  const std::string& Id() const { return id; }
  const PickaxeVector2& Position() const { return position; }
  /// `Hidden` for a state that is missing or names no value, in any letter case.
  PickaxeMineralState State() const;

  std::string id;
  PickaxeVector2 position;
  std::string state;
};

/// Whether the cell lies in the rectangle of `size` (a kind's width and height) placed at
/// `position`; both bounds are half-open.
bool Overlaps(const PickaxeVector2& block, const PickaxeVector2& position,
              const PickaxeMineralConfig& size);

struct PickaxeStep {
  void Fields(Archive& field);

  const List<PickaxeMineral>& MineralsPosition() const { return mineralsPosition; }
  const List<PickaxeVector2>& BrokenBlocks() const { return brokenBlocks; }
  const PickaxeVector2& GridDimension() const { return gridDimension; }
  bool IsChestRedeemed() const { return chestRedeemed; }
  List<Ref<data::IExtendedPrize>> ChestPrizes() const { return data::ReadPrizes(chestPrizes); }
  /// The smallest date for a text that cannot be read, so that such a step is not closed.
  DateTime StartDate() const;
  void SetMinerals(List<PickaxeMineral> minerals) { mineralsPosition = std::move(minerals); }
  void SetBrokenBlocks(List<PickaxeVector2> blocks) { brokenBlocks = std::move(blocks); }
  void SetRedeemed(bool redeemed) { chestRedeemed = redeemed; }
  /// Evaluated afresh at every read, against the trusted clock.
  PickaxeStepState State() const;
  PickaxeStepState StateAt(DateTime utcNow) const;
  bool IsBroken(const PickaxeVector2& cell) const { return brokenBlocks.Contains(cell); }

  std::string startDate;
  List<PickaxeMineral> mineralsPosition;
  List<PickaxeVector2> brokenBlocks;
  PickaxeVector2 gridDimension;
  bool chestRedeemed = false;
  List<Json> chestPrizes;
};

/// The base of the dig's answers: a refusal is `success` false with a code, never an error.
struct PickaxeOperationResult : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field);

  bool Success() const { return success; }
  int ErrorCode() const { return errorCode; }
  const std::string& ErrorMessage() const { return errorMessage; }

  bool success = false;
  int errorCode = 0;
  std::string errorMessage;
};

/// "Pickaxe_GetStatus": the player's steps, absent outside an event.
struct PickaxeStatus : PickaxeOperationResult {
  void Fields(Archive& field);

  const List<PickaxeStep>& Steps() const { return steps ? *steps : kNoSteps; }
  const ui::DateRange& DateRange() const { return dateRange; }
  const std::string& ConfigType() const { return configType; }
  int RewardVideoMatchesDone() const { return rewardVideoMatchesDone; }

  bool EventActive() const { return success && steps.HasValue(); }
  /// The first step whose chest is not redeemed, or none.
  Optional<PickaxeStep> CurrentStep() const;
  PickaxeStep* CurrentStepPtr();
  int CurrentStepIndex() const;
  bool AllStepsFinished() const { return CurrentStepIndex() < 0; }

  Optional<List<PickaxeStep>> steps;
  ui::DateRange dateRange;
  std::string configType;
  int rewardVideoMatchesDone = 0;

 private:
  static const List<PickaxeStep> kNoSteps;
};

/// "Pickaxe_BreakBlock": the current step's minerals and broken cells after the break.
struct BreakBlockPickaxeOperationResult : PickaxeOperationResult {
  void Fields(Archive& field);

  const List<PickaxeMineral>& MineralsPosition() const { return mineralsPosition; }
  const List<PickaxeVector2>& BrokenBlocks() const { return brokenBlocks; }

  List<PickaxeMineral> mineralsPosition;
  List<PickaxeVector2> brokenBlocks;
};

/// A kind of mineral's picture on the grid, by the kind's id.
struct NamedMineralFiller {
  void Fields(Archive& field);
  const std::string& ID() const { return id; }
  const std::string& MineralFillerPrefab() const { return mineralFillerPrefab; }

  std::string id;
  std::string mineralFillerPrefab;
};

/// A kind of mineral's socket in the door.
struct NamedSocketFiller {
  void Fields(Archive& field);
  const std::string& ID() const { return id; }
  const std::string& SocketPrefab() const { return socketPrefab; }

  std::string id;
  std::string socketPrefab;
};

/// A step's chest; its picture opened is the same name and "_open".
struct NamedRectTransform {
  void Fields(Archive& field);
  const std::string& ID() const { return id; }
  const std::string& GraphicsPrefab() const { return graphicsPrefab; }

  std::string id;
  std::string graphicsPrefab;
};

struct PickaxeStepBundleData {
  void Fields(Archive& field);
  float GridScaleMultiplier() const { return gridScaleMultiplier; }

  float gridScaleMultiplier = 1;
};

/// The art of the event, `<bundle>.json` of the bundle that `PickaxeConfig.bundleUrl` names:
/// pictures of the bundle by their names, without their extension.
struct PickaxeBundleData {
  /// A socket's centre, as fractions of the door from its bottom left.
  struct SocketPlace {
    void Fields(Archive& field);
    float x = 0;
    float y = 0;
  };
  /// A step's door, with a slot for each of its minerals.
  struct Door {
    void Fields(Archive& field);
    std::string art;
    List<SocketPlace> sockets;
  };

  void Fields(Archive& field);

  /// The art of a kind, or empty.
  std::string MineralArt(std::string_view id) const;
  std::string SocketArt(std::string_view id) const;

  /// The folder of the pictures: the bundle's name.
  std::string bundle;
  std::string homeButton;
  std::string gridBlock;
  List<NamedMineralFiller> minerals;
  List<NamedSocketFiller> sockets;
  List<NamedRectTransform> chests;
  List<Door> doors;
  List<PickaxeStepBundleData> steps;
};

/// What the controller gives the dig's screens.
struct PickaxeContext : RefCounted, navigation::IPanelContext {
  PickaxeBundleData BundleData;
  PickaxeStatus Status;
  Ref<PickaxeConfig> Config;
};

/// The contents of a chest, for its balloon.
struct PickaxeBalloonContext : RefCounted, navigation::IPanelContext {
  List<Ref<data::IExtendedPrize>> prizes;
};

}  // namespace tresk::minigames
