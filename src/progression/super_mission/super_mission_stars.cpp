/*
 * Lights, sizes and animates the stars of the progress row, places the checkpoint numbers, and
 * fills the reel of possible winnings. A counter's Init makes the stars once from the checkpoint
 * list and records the current count, which the animations then use to find the next star, so Init
 * has to run before them. The builders at the end create the nodes and fill in the handles that
 * the methods work on; many of those handles are tested before use, so a widget may lack some
 * parts.
 */
#include "progression/super_mission/super_mission_stars.h"

#include <algorithm>

#include "foundation/async/promise_coroutine.h"
#include "platform/base/clock.h"
#include "platform/base/random.h"
#include "platform/base/text.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/text/text.h"
#include "progression/super_mission/super_mission_controller.h"
#include "store/prizes/chest/prize_chest.h"
#include "ui/kit/kit.h"
#include "ui/objects/transform_links.h"

namespace tresk::progression {
namespace {

constexpr char kStarOn[] = "progression/super_mission/star_on";
constexpr char kStarOff[] = "progression/super_mission/star_off";
constexpr char kStarBig[] = "progression/super_mission/star_big";
constexpr char kLight[] = "progression/super_mission/light";

void SetSize(const Node& target, const Node& from) {
  if (target && from) target.SetSize(from.Size());
}

}  // namespace

// The star.

void SuperMissionStar::Active(bool value) {
  if (on) on.SetActive(value);
  if (off) off.SetActive(!value);
}

// The change is immediate and the promise comes back already fulfilled, so a caller that waits on
// it goes on without delay.
Promise<> SuperMissionStar::Animate(bool value) {
  Active(value);
  return Promise<>::Fulfilled();
}

// This asks for activity in the hierarchy, so a lit star under a hidden parent counts as not
// active. LastActiveStar depends on it and falls back to the first star while the row is hidden.
bool SuperMissionStar::isActive() const { return on && on.ActiveInHierarchy(); }

// Changes the sprite of the lit picture and the preferred width; the unlit picture and the height
// stay as built. The glow needs both flags, so a small star never gets it here.
void SuperMissionStar::SetBig(bool big, bool lightOn) {
  if (const auto image = on ? on.Get<Image>() : Handle<Image>()) {
    image->SetSprite(big ? yellowStar : blueStar);
  }
  if (layoutElement) layoutElement->SetPreferredWidth(big ? minWidthBig : minWidthSmall);
  if (light) light.SetActive(big && lightOn);
}

Handle<store::PrizeChest> SuperMissionStar::GetChestReference(const Template& chest,
                                                              VegasChestState state) {
  // The chest is made on the first call that has both a template and a parent. Later calls return
  // that same chest even for another template, and just restyle its place.
  if (!currentChest && chest && chestParent) {
    currentChest = Instantiate<store::PrizeChest>(chest, chestParent, "Chest");
    // Over the whole of its place, the chest fits its picture and glow to each of the place's
    // three sizes.
    currentChest->GetNode().Stretch();
  }
  SetupChestParent(state);
  return currentChest;
}

void SuperMissionStar::SetupChestParent(VegasChestState state) {
  const bool skipped = state == VegasChestState::skipped;
  // The three size nodes stay inactive and serve as measures: 76 for normal, 60 for skipped and 92
  // for focused, as built below.
  SetSize(chestParent, skipped                             ? chestSkipped
                       : state == VegasChestState::focused ? chestFocused
                                                           : chestBase);
  if (group) group->alpha = skipped ? skippedAlpha : defaultAlpha;
}

// The row.

void SuperMissionStarCounter::Init(int starValue, int maxStarsValue,
                                   const SuperMissionPrefabAsset& asset) {
  currentStar = starValue;
  maxStars = maxStarsValue;
  // The stars are made once, so a later Init changes the counts and the lights but keeps the row,
  // even if the asset or the checkpoints differ.
  if (!createdStars) Build(asset);
  // A row longer than needed is accepted; ActivateStars leaves the stars past maxStars untouched.
  if (stars.Count() < maxStars) throw InvalidOperationError("The row has fewer stars than needed");
  ActivateStars(starValue);
}

void SuperMissionStarCounter::Build(const SuperMissionPrefabAsset& asset) {
  const auto checkpoints = SuperMissionConfigData::Current().v2.stars;
  int previous = 0;
  for (const int checkpoint : checkpoints) {
    // Checkpoints are running totals and must ascend, since a run's length is the difference from
    // the one before: 3 and 8 give runs of 3 and 5 stars.
    const int length = checkpoint - previous;
    previous = checkpoint;
    // A ready-made block of the exact length is preferred; without one the run is put together
    // from single stars. Either way the run's last star joins bigStars, so that list follows the
    // order of the checkpoints.
    if (const auto block = asset.GetStarBlock(length)) {
      const auto built = Instantiate<SuperMissionStarBlock>(*block, starContainer, "Block");
      stars.AddRange(built->stars);
      bigStars.Add(built->BigStar());
      continue;
    }
    for (int i = 0; i < length; ++i) {
      const auto star = Instantiate<SuperMissionStar>(asset.StarPrefab(), starContainer, "Star");
      stars.Add(star);
      // Tested after the star is added, so the count is the star's number from 1: with checkpoints
      // 3 and 8, the second run matches at the eighth star.
      if (checkpoints.Contains(stars.Count())) bigStars.Add(star);
    }
  }
  createdStars = true;
}

void SuperMissionStarCounter::ActivateStars(int starValue) {
  // Indexes start at 0, so a value of 5 lights stars 0 to 4 and turns off the rest up to maxStars.
  for (int i = 0; i < maxStars && i < stars.Count(); ++i) stars[i]->Active(i < starValue);
}

Node SuperMissionStarCounter::LastActiveStar() const {
  const auto last = stars.FindLast([](const auto& star) { return star && star->isActive(); });
  if (last) return (*last)->GetNode();
  // An empty row gives an empty node, which the caller must expect.
  return stars.IsEmpty() ? Node() : stars.First()->GetNode();
}

Promise<> SuperMissionStarCounter::AddOneStarAnimated() {
  if (!startPosition || stars.IsEmpty()) return Promise<>::Fulfilled();
  // The next star's index equals the current count: with 7 of 10 lit it is 7, the eighth star. A
  // full row aims at its last star instead. The count is not advanced here, so a second call
  // before the next Init flies to the same slot.
  const int slot =
      std::min(currentStar >= maxStars ? maxStars - 1 : currentStar, stars.Count() - 1);
  const auto target = stars[slot];
  const auto flying = Instantiate<SuperMissionStar>(starPrefab, startPosition, "Flying");
  // The flying star takes the target's size, so it matches a big slot as well as a small one on
  // landing.
  flying->GetNode().SetSize(target->GetNode().Size());
  flying->Active(true);
  flying->GetNode().SetPosition(startPosition.Position());
  return Promise<>(Fly(flying->GetNode(), target));
}

Task<> SuperMissionStarCounter::Fly(Node flying, Handle<SuperMissionStar> target) {
  while (flying && target) {
    const Vector3 from = flying.Position();
    // The target's position is read anew each frame, so the flight still lands if the row scrolls
    // meanwhile.
    const Vector3 to = target->GetNode().Position();
    const Vector2 gap = to.XY() - from.XY();
    const float distance = gap.Magnitude();
    // Stopping within one unit also keeps the division by distance below away from zero.
    if (distance <= 1) break;
    // Capping the step at the remaining distance prevents overshooting. At speed 600 and a frame
    // of 0.02 seconds the step is 12, so a gap of 100 becomes 88.
    const float step = std::min(distance, speed * Clock::DeltaTime());
    flying.SetPosition(from + Vector3{gap / distance * step, 0});
    co_await NextFrame();
  }
  // The loop also ends when either star is gone, so each is checked again: the flying one is
  // removed if it remains, and the target lights up if it remains.
  if (flying) flying.Destroy();
  if (target) co_await target->Animate(true);
}

Promise<> SuperMissionStarCounter::Animate(int starDiff) {
  List<PromiseFactory> lights;
  for (int i = currentStar; i < currentStar + starDiff && i < stars.Count(); ++i) {
    // The handle is copied into the closure because the factory may run after the loop has moved
    // on. With currentStar 4 and a difference of 3, stars 4, 5 and 6 light up.
    lights.Add({kNoOwner, [star = stars[i]] { return star->Animate(true); }});
  }
  return Promise<>::Parallel(lights);
}

Promise<> SuperMissionStarCounter::AnimateByIndex(int index) {
  // An index outside the row counts as nothing to do, not as an error.
  if (index < 0 || index >= stars.Count()) return Promise<>::Fulfilled();
  return stars[index]->Animate(true);
}

void SuperMissionV2Checkpoint::Init(Node star, int value) {
  // The handle is stored as a plain Component, so it is cast back here; without a CopyTransform
  // the number is still written but follows no star.
  if (const auto copy = copyTransform.As<ui::CopyTransform>()) copy->source = std::move(star);
  if (number) number->SetText(ToText(value));
}

// The jackpot lines.

void SuperMissionLineChar::SetStar(bool value) const {
  if (star) star.SetActive(value);
  if (num) num->GetNode().SetActive(!value);
}

void SuperMissionLineChar::SetChar(const std::string& value) const {
  if (star) star.SetActive(false);
  if (!num) return;
  num->GetNode().SetActive(true);
  num->SetText(value);
}

void SuperMissionLineJackpotAnimated::Fill(std::int64_t value) {
  const int cells = characters.Count();
  if (value < 0) {
    // kLockedJackpot is negative and so gives this locked look.
    for (const auto& cell : characters) cell.SetStar(true);
    return;
  }
  std::string digits = ToText(value);
  // Digits are aligned to the right. In six cells 1250 shows two stars and then 1, 2, 5, 0; in
  // four cells 123456 keeps its last digits, 3456.
  if (static_cast<int>(digits.size()) > cells) digits = digits.substr(digits.size() - cells);
  const int stars = cells - static_cast<int>(digits.size());
  for (int i = 0; i < cells; ++i) {
    if (i < stars) {
      characters[i].SetStar(true);
    } else {
      characters[i].SetChar(std::string(1, digits[i - stars]));
    }
  }
}

void SuperMissionJackpotAnimatedFiller::Fill(const List<std::int64_t>& values) {
  // Leaves the lines as they were; the max and min below need at least one value.
  if (values.IsEmpty()) return;
  const auto largest = std::ranges::max(values);
  const auto smallest = std::ranges::min(values);
  List<std::int64_t> reel = {largest, smallest};
  List<std::int64_t> others = values;
  others.RemoveAt(others.IndexOf(largest));
  // One copy of each extreme is taken out, so a repeated extreme can still be drawn. The check
  // matters for a single amount, which the line above has already removed.
  if (others.Contains(smallest)) others.RemoveAt(others.IndexOf(smallest));
  // With fewer than three amounts nothing is left to draw from: draw from them all.
  if (others.IsEmpty()) others = values;
  // Two lines are taken by the extremes and one is kept for the end. For 10, 50, 200 and 1000 on
  // six lines, the reel is 1000, 10 and three draws from 50 and 200; the sixth line runs past the
  // reel and shows 1000 again.
  for (int i = 0; i < lines.Count() - 3; ++i) reel.Add(Random::Shared().Pick(others));
  for (int j = 0; j < lines.Count(); ++j) {
    if (lines[j]) lines[j]->Fill(j < reel.Count() ? reel[j] : reel[0]);
  }
}

// The layouts.

void BuildSuperMissionStar(Node node) {
  auto& star = node.Add<SuperMissionStar>();
  star.layoutElement = node.GetOrAdd<LayoutElement>();
  star.layoutElement->SetPreferredWidth(star.minWidthSmall);
  // Small stars get the big height too, so that the row is equally high whichever stars it holds.
  star.layoutElement->SetPreferredHeight(star.minWidthBig);
  // The same sprite the lit picture starts with, so SetBig(false) returns a star to its first
  // look.
  star.blueStar = kit::SpriteNamed(kStarOn);
  star.yellowStar = kit::SpriteNamed(kStarBig);
  star.light = kit::Picture(node, "Light", kLight).Fill().node;
  star.light.SetActive(false);
  star.off = kit::Picture(node, "Off", kStarOff).Fill().node;
  star.on = kit::Picture(node, "On", kStarOn).Fill().node;
  star.on.SetActive(false);
  // The chest rides above the star, at one of three sizes.
  star.chestBase = kit::Area(node, "ChestBase", {76, 76}).node;
  star.chestSkipped = kit::Area(node, "ChestSkipped", {60, 60}).node;
  star.chestFocused = kit::Area(node, "ChestFocused", {92, 92}).node;
  for (const Node& size : {star.chestBase, star.chestSkipped, star.chestFocused}) {
    size.SetActive(false);
  }
  star.chestParent = node.AddChild("ChestParent");
  star.chestParent.SetAnchors({0.5F, 1}, {0.5F, 1});
  // With the pivot at the bottom and the anchor at the star's top edge, the chest keeps its 8
  // units of distance and grows upward when its size changes.
  star.chestParent.SetPivot({0.5F, 0});
  star.chestParent.SetAnchoredPosition({0, 8});
  // The normal size of 76 plus the offset of 8 makes the 84 of top padding that the scrolling row
  // leaves above its stars; change them together.
  star.chestParent.SetSize({76, 76});
  star.group = star.chestParent.Add<CanvasGroup>();
}

void BuildSuperMissionStarBlock(Node node, int count) {
  auto& block = node.Add<SuperMissionStarBlock>();
  kit::AsRow(node, {.gap = kit::kTight});
  for (int i = 0; i < count; ++i) {
    const Node star = node.AddChild("Star");
    BuildSuperMissionStar(star);
    block.stars.Add(star.Get<SuperMissionStar>());
  }
  // The big star is the last in the list, so `count` must be at least 1.
  block.BigStar()->SetBig(true, true);
}

void BuildSuperMissionStarCounter(Node node) {
  auto& counter = node.Add<SuperMissionStarCounter>();
  counter.starContainer = kit::AsRow(node, {.gap = kit::kTight}).node;
  // This template serves the flying star; the row's own stars come from the asset passed to Init.
  // startPosition is left unset, and until it is given AddOneStarAnimated returns at once.
  counter.starPrefab = BuildSuperMissionStar;
}

void BuildSuperMissionV2Checkpoint(Node node) {
  auto& checkpoint = node.Add<SuperMissionV2Checkpoint>();
  checkpoint.number = kit::Number(node, "Number");
  auto& copy = node.Add<ui::CopyTransform>();
  // Copying x alone lets the number follow its star sideways and keep its own height.
  copy.posX = true;
  checkpoint.copyTransform = Handle<Component>(copy);
}

Handle<SuperMissionJackpotAnimatedFiller> BuildSuperMissionJackpotLines(Node node, int lines,
                                                                        int cells) {
  auto& filler = node.Add<SuperMissionJackpotAnimatedFiller>();
  kit::AsColumn(node, {.gap = 2});
  for (int l = 0; l < lines; ++l) {
    const auto row = kit::Row(node, Format("Line{0}", l), {.gap = 2});
    auto& line = row.node.Add<SuperMissionLineJackpotAnimated>();
    for (int c = 0; c < cells; ++c) {
      const auto cell = kit::Area(row, Format("Cell{0}", c), {22, 30});
      SuperMissionLineChar character;
      character.num = kit::Number(cell, "Num");
      character.star = kit::Picture(cell, "Star", kStarBig).Fill().node;
      // Digit and star share the cell, so one must be hidden; starting on the star gives the
      // locked look before the first Fill.
      character.SetStar(true);
      line.characters.Add(character);
    }
    filler.lines.Add(line);
  }
  return filler;
}

}  // namespace tresk::progression
