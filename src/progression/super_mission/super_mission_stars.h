#pragma once

#include <cstdint>
#include <string>

#include "foundation/async/promise.h"
#include "platform/engine/math/color.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/template.h"

namespace tresk {
class CanvasGroup;
class Image;
class LayoutElement;
class Sprite;
class Text;
}  // namespace tresk
namespace tresk::store {
class PrizeChest;
}

// The widgets that draw the super table's progress: its stars, their rows and checkpoints, and
// the jackpot lines of a table's possible winnings.
namespace tresk::progression {

struct SuperMissionPrefabAsset;

/// How a checkpoint's chest is drawn.
enum class VegasChestState { normal = 0, skipped = 1, focused = 2 };

/// One star of the row; a big one ends a checkpoint and carries its chest.
class SuperMissionStar : public Component {
 public:
  static constexpr float kDefaultAlpha = 1;
  static constexpr float kSkippedAlpha = 0.3F;

  void Active(bool value);
  Promise<> Animate(bool value);
  bool isActive() const;
  void SetBig(bool big, bool lightOn);
  /// Makes the chest from `chest` under `chestParent` the first time, and draws it in `state`.
  Handle<store::PrizeChest> GetChestReference(const Template& chest, VegasChestState state);
  void SetupChestParent(VegasChestState state);

  Node on;
  Node off;
  Node light;
  Handle<LayoutElement> layoutElement;
  float minWidthSmall = 44;
  float minWidthBig = 72;
  Ref<Sprite> blueStar;
  Ref<Sprite> yellowStar;
  Node chestParent;
  Handle<CanvasGroup> group;
  Node chestBase;
  Node chestSkipped;
  Node chestFocused;
  float defaultAlpha = kDefaultAlpha;
  float skippedAlpha = kSkippedAlpha;
  Handle<store::PrizeChest> currentChest;
};

/// A ready-made run of stars whose last one is big.
class SuperMissionStarBlock : public Component {
 public:
  int StarCount() const { return stars.Count(); }
  Handle<SuperMissionStar> BigStar() const { return stars.Last(); }

  List<Handle<SuperMissionStar>> stars;
};

/// The row of stars up to the final checkpoint, laid out from the checkpoint list once.
class SuperMissionStarCounter : public Component {
 public:
  void Init(int starValue, int maxStarsValue, const SuperMissionPrefabAsset& asset);
  void ActivateStars(int starValue);
  const List<Handle<SuperMissionStar>>& BigStars() const { return bigStars; }
  /// The last lit star, or the first when none is.
  Node LastActiveStar() const;
  /// Flies one lit star from `startPosition` into the next slot.
  Promise<> AddOneStarAnimated();
  /// Lights the `starDiff` stars after `currentStar`, all at once.
  Promise<> Animate(int starDiff);
  Promise<> AnimateByIndex(int index);

  Node starContainer;
  /// The flying star's template.
  Template starPrefab;
  Node startPosition;
  List<Handle<SuperMissionStar>> stars;
  List<Handle<SuperMissionStar>> bigStars;
  bool createdStars = false;
  int currentStar = 0;
  int maxStars = 0;
  float speed = 1;

 private:
  void Build(const SuperMissionPrefabAsset& asset);
  Task<> Fly(Node flying, Handle<SuperMissionStar> target);
};

/// A checkpoint's number, which follows its big star.
class SuperMissionV2Checkpoint : public Component {
 public:
  void Init(Node star, int value);

  Handle<Text> number;
  Handle<Component> copyTransform;
};

/// One cell of a jackpot line: a digit, or the star of the locked look.
struct SuperMissionLineChar {
  void SetStar(bool value) const;
  void SetChar(const std::string& value) const;

  Handle<Text> num;
  Node star;
};

/// A line of cells showing one amount from the right.
class SuperMissionLineJackpotAnimated : public Component {
 public:
  /// A negative amount shows a star in every cell.
  void Fill(std::int64_t value);

  List<SuperMissionLineChar> characters;
};

/// The reel of a table's possible winnings: the largest, the smallest, random draws, and the
/// largest again on the last line.
class SuperMissionJackpotAnimatedFiller : public Component {
 public:
  /// Nothing is shown for an empty list.
  void Fill(const List<std::int64_t>& values);

  List<Handle<SuperMissionLineJackpotAnimated>> lines;
};

/// What the locked look of a table passes for each win multiplier while it is closed.
inline constexpr std::int64_t kLockedJackpot = -10000000;

// The layouts.
void BuildSuperMissionStar(Node node);
/// A block of `count` stars, the last big.
void BuildSuperMissionStarBlock(Node node, int count);
void BuildSuperMissionStarCounter(Node node);
void BuildSuperMissionV2Checkpoint(Node node);
/// `lines` lines of `cells` digits.
Handle<SuperMissionJackpotAnimatedFiller> BuildSuperMissionJackpotLines(Node node, int lines,
                                                                        int cells);

}  // namespace tresk::progression
