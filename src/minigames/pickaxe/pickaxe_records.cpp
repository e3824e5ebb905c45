/*
 * Maps the dig's records to their serialized keys and works out what the screens ask of them. Each
 * key is spelled like its member, so renaming a key changes what is exchanged with the server or
 * read from the bundle. A step's state is computed from its chest, start date and minerals, and
 * the status takes the first step with an unredeemed chest as the current one.
 */
#include "minigames/pickaxe/pickaxe_records.h"

#include "foundation/time/now_provider.h"

namespace tresk::minigames {

void PickaxeVector2::Fields(Archive& field) {
  field("x", x);
  field("y", y);
}

void StepConfig::Fields(Archive& field) {
  field("videoPicksReward", videoPicksReward);
  field("videoMatchesRequired", videoMatchesRequired);
}

void PickaxeMineralConfig::Fields(Archive& field) {
  field("id", id);
  field("height", height);
  field("width", width);
}

void PickaxeConfig::Fields(Archive& field) {
  field("enabled", enabled);
  field("bundleUrl", bundleUrl);
  field("steps", steps);
  field("minerals", minerals);
}

void PickaxeMineral::Fields(Archive& field) {
  field("id", id);
  field("position", position);
  field("state", state);
}

// A state that cannot be read counts as not found, so a step holding such a mineral stays short of
// `ToRedeem`.
PickaxeMineralState PickaxeMineral::State() const {
  return TryParseEnum<PickaxeMineralState>(state, LetterCase::Ignore)
      .ValueOr(PickaxeMineralState::Hidden);
}

// A mineral of width 2 and height 1 at (3, 1) covers (3, 1) and (4, 1); (5, 1) is outside, as 5 is
// not below 3 + 2.
bool Overlaps(const PickaxeVector2& block, const PickaxeVector2& position,
              const PickaxeMineralConfig& size) {
  return block.x >= position.x && block.x < position.x + size.width && block.y >= position.y &&
         block.y < position.y + size.height;
}

void PickaxeStep::Fields(Archive& field) {
  field("startDate", startDate);
  field("mineralsPosition", mineralsPosition);
  field("brokenBlocks", brokenBlocks);
  field("gridDimension", gridDimension);
  field("chestRedeemed", chestRedeemed);
  field("chestPrizes", chestPrizes);
}

// A text without a zone is taken as UTC, to match the clock it is compared with.
DateTime PickaxeStep::StartDate() const {
  return DateTime::TryParse(startDate, DateStyle::AssumeUniversal).ValueOr(DateTime::MinValue());
}

PickaxeStepState PickaxeStep::State() const { return StateAt(TrustedUtcNow()); }

// The order decides: a redeemed chest wins over a start date still ahead, and a closed step is
// `Blocked` whatever its minerals say. A step that starts at 10:00 is blocked at 09:59 and open at
// exactly 10:00.
PickaxeStepState PickaxeStep::StateAt(DateTime utcNow) const {
  if (chestRedeemed) return PickaxeStepState::Redeemed;
  if (StartDate().ToUniversalTime() > utcNow) return PickaxeStepState::Blocked;
  // `PartialFound` is not enough: one such mineral keeps the step `InProgress`.
  const bool allFound = mineralsPosition.All(
      [](const PickaxeMineral& mineral) { return mineral.State() == PickaxeMineralState::Found; });
  return allFound ? PickaxeStepState::ToRedeem : PickaxeStepState::InProgress;
}

void PickaxeOperationResult::Fields(Archive& field) {
  // The base's fields have to be named here, or the delta part of the answer would be skipped.
  KorvexDeltaServerResponse::Fields(field);
  field("success", success);
  field("errorCode", errorCode);
  field("errorMessage", errorMessage);
}

// `Steps()` returns a reference, so an absent list needs an empty one that outlives the call.
const List<PickaxeStep> PickaxeStatus::kNoSteps;

void PickaxeStatus::Fields(Archive& field) {
  PickaxeOperationResult::Fields(field);
  field("steps", steps);
  field("dateRange", dateRange);
  field("configType", configType);
  field("rewardVideoMatchesDone", rewardVideoMatchesDone);
}

// With chests redeemed, redeemed, open, open the answer is 2. It is negative when no chest is left
// and also when the steps are absent.
int PickaxeStatus::CurrentStepIndex() const {
  return Steps().FindIndex([](const PickaxeStep& step) { return !step.chestRedeemed; });
}

// Hands out a copy: changes to it do not reach the status.
Optional<PickaxeStep> PickaxeStatus::CurrentStep() const {
  const int index = CurrentStepIndex();
  if (index < 0) return {};
  return Steps()[index];
}

// Points into the status itself, so edits stay there; the pointer lasts only while the list is
// neither replaced nor resized. A non-negative index implies that `steps` has a value, which makes
// the dereference valid.
PickaxeStep* PickaxeStatus::CurrentStepPtr() {
  const int index = CurrentStepIndex();
  return index < 0 ? nullptr : &(*steps)[index];
}

void BreakBlockPickaxeOperationResult::Fields(Archive& field) {
  PickaxeOperationResult::Fields(field);
  field("mineralsPosition", mineralsPosition);
  field("brokenBlocks", brokenBlocks);
}

void NamedMineralFiller::Fields(Archive& field) {
  field("id", id);
  field("mineralFillerPrefab", mineralFillerPrefab);
}

void NamedSocketFiller::Fields(Archive& field) {
  field("id", id);
  field("socketPrefab", socketPrefab);
}

void NamedRectTransform::Fields(Archive& field) {
  field("id", id);
  field("graphicsPrefab", graphicsPrefab);
}

void PickaxeStepBundleData::Fields(Archive& field) {
  field("gridScaleMultiplier", gridScaleMultiplier);
}

void PickaxeBundleData::SocketPlace::Fields(Archive& field) {
  field("x", x);
  field("y", y);
}

void PickaxeBundleData::Door::Fields(Archive& field) {
  field("art", art);
  field("sockets", sockets);
}

// `bundle` is not among the keys, so reading the JSON does not set it.
void PickaxeBundleData::Fields(Archive& field) {
  field("homeButton", homeButton);
  field("gridBlock", gridBlock);
  field("minerals", minerals);
  field("sockets", sockets);
  field("chests", chests);
  field("doors", doors);
  field("steps", steps);
}

// The first entry with the id wins if the bundle repeats one.
std::string PickaxeBundleData::MineralArt(std::string_view id) const {
  for (const auto& entry : minerals) {
    if (entry.id == id) return entry.mineralFillerPrefab;
  }
  return {};
}

std::string PickaxeBundleData::SocketArt(std::string_view id) const {
  for (const auto& entry : sockets) {
    if (entry.id == id) return entry.socketPrefab;
  }
  return {};
}

}  // namespace tresk::minigames
