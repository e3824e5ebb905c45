#pragma once

#include <string>

#include "platform/engine/math/color.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/template.h"
#include "progression/season_pass/season_pass_controller.h"

namespace tresk {
class Image;
}
namespace tresk::chat {
class EmojiChatPanelElementFiller;
}
namespace tresk::store {
class PrizeChest;
}

namespace tresk::progression {

/// One lane's prize in a tier of the list, or in the tour: filled with a `SeasonPassPrizeBaseData`.
class SeasonPassPrizeBase : public Component {
 public:
  virtual void Fill(const SeasonPassPrizeBaseData& data) = 0;
  /// A tap on a prize that cannot be redeemed now: what it holds.
  virtual void SeasonPassPrizePreview() = 0;
  /// After its redeem.
  virtual void SeasonPassRedeemedOverlay(SeasonPassPrizeType type, int tier) = 0;

  /// The common part of every fill; a locked or unlocking tier dims the background.
  void Fill(SeasonPassPrizeType type, int tier, SeasonPassChestStatus status,
            SeasonPassChestStatus tierStatus);

  /// The kind of element, as the prize manager names it.
  std::string prizeId;
  Handle<Image> behindChestBg;
  Color lockedTierBackgroundColor{0.55F, 0.5F, 0.45F, 1};
  SeasonPassPrizeType type = SeasonPassPrizeType::Standard;
  int tier = 0;
  SeasonPassChestStatus status = SeasonPassChestStatus::Locked;
  SeasonPassChestStatus tierStatus = SeasonPassChestStatus::Locked;
};

/// A chest, opened in the chest panel; or, for a prize that is no chest, its picture.
class SeasonPassPrizeChest : public SeasonPassPrizeBase {
 public:
  void Fill(const SeasonPassPrizeBaseData& data) override;
  void SeasonPassPrizePreview() override;
  void SeasonPassRedeemedOverlay(SeasonPassPrizeType, int) override {}

  Handle<Image> chestPreview;
  Node chestContainer;
  Handle<store::PrizeChest> instantiatedChest;
};

/// The last tier's chest; its redeem shows the season's trophy.
class SeasonPassPrizeFinalChest : public SeasonPassPrizeChest {
 public:
  void SeasonPassRedeemedOverlay(SeasonPassPrizeType type, int tier) override;
};

/// An emoji won.
class SeasonPassPrizeEmoji : public SeasonPassPrizeBase {
 public:
  void Fill(const SeasonPassPrizeBaseData& data) override;
  void SeasonPassPrizePreview() override {}
  void SeasonPassRedeemedOverlay(SeasonPassPrizeType type, int tier) override;

  Handle<chat::EmojiChatPanelElementFiller> emojiFiller;
  int emojiId = 0;
};

/// A sweep celebration won; a tap previews it on the panel.
class SeasonPassPrizeTreskAnimation : public SeasonPassPrizeBase {
 public:
  void Fill(const SeasonPassPrizeBaseData& data) override;
  void SeasonPassPrizePreview() override;
  void SeasonPassRedeemedOverlay(SeasonPassPrizeType type, int tier) override;

  Handle<Image> treskAnimationPreview;
  int animationId = -1;
};

/// Which element a tier's prizes are drawn with, and making it: `Shared<SeasonPassPrizeManager>()`.
class SeasonPassPrizeManager : public SharedAsset {
 public:
  static constexpr char CHEST_PRIZE_ID[] = "chest";
  static constexpr char FINAL_CHEST_PRIZE_ID[] = "finalChest";
  static constexpr char EMOJI_PRIZE_ID[] = "emoji";
  static constexpr char TRESK_ANIMATION_PRIZE_ID[] = "treskAnimation";

  void Inject(Container& container) override;

  std::string GetNeededElementCode(const PrizeList& prizes, int tier) const;
  Handle<SeasonPassPrizeBase> InstantiateElement(const std::string& code,
                                                 Node targetContainer) const;

  Template chestElement;
  Template finalChestElement;
  Template emojiElement;
  Template treskAnimationElement;
};

/// Opens the panel once no navigation runs.
void OpenWhenFree(std::string panel, Ref<navigation::IPanelContext> context = {});

}  // namespace tresk::progression
