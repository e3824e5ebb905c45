/*
 * Fills the prize tiles of the season pass and picks which kind of tile a prize gets. The manager
 * first turns a prize list and tier into a code, then builds the template for that code; the tile
 * made is later filled with the prize's data and status. Each Fill() passes through the base,
 * which stores the lane, tier and statuses, and the tile keeps any id that its preview or redeemed
 * popup needs later. Redeemed popups go through OpenWhenFree(), so they wait their turn behind
 * other navigation.
 */
#include "progression/season_pass/season_pass_prizes.h"

#include "chat/emoji/emoji_picker.h"
#include "chat/packs/chat_pack_loading.h"
#include "data/config/tresk_config.h"
#include "foundation/services/service_locator.h"
#include "match/celebrations/tresk_animation_manager.h"
#include "navigation/navigator.h"
#include "platform/engine/graphics/image.h"
#include "store/prizes/chest/prize_chest.h"
#include "store/prizes/emoji_prize.h"
#include "ui/kit/kit.h"

namespace tresk::progression {

// The callback owns the panel name and the context, so nothing of the calling tile has to outlive
// the wait. The navigator is looked up again afterwards because it may be gone by then; in that
// case the chain ends quietly with a fulfilled promise.
void OpenWhenFree(std::string panel, Ref<navigation::IPanelContext> context) {
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator) return;
  navigator->WaitUntilUnlocked()
      .Then(kNoOwner,
            [panel = std::move(panel), context = std::move(context)] {
              if (const auto navigator = ServiceLocator::Navigator()) {
                return navigator->Open(panel, context);
              }
              return Promise<>::Fulfilled();
            })
      .Forget();
}

// Lane, tier and statuses are stored before the early return, so a tile without a background still
// has them. The dimming follows the tier's status, not the prize's own: a locked prize in a
// redeemable tier keeps the white background.
void SeasonPassPrizeBase::Fill(SeasonPassPrizeType newType, int newTier,
                               SeasonPassChestStatus newStatus,
                               SeasonPassChestStatus newTierStatus) {
  type = newType;
  tier = newTier;
  status = newStatus;
  tierStatus = newTierStatus;
  if (!behindChestBg) return;
  const bool dim =
      tierStatus == SeasonPassChestStatus::Locked || tierStatus == SeasonPassChestStatus::Unlocking;
  behindChestBg->color = dim ? lockedTierBackgroundColor : Color::White();
  // The colour is written straight to the field, so the image has to be told to rebuild.
  behindChestBg->SetVerticesDirty();
}

// Shows either a built chest or a flat picture, and hides the other at the end. Without chest data
// the tile counts as no chest and its picture keeps the sprite it had.
void SeasonPassPrizeChest::Fill(const SeasonPassPrizeBaseData& data) {
  SeasonPassPrizeBase::Fill(data.type, data.tier, data.status, data.tierStatus);
  const bool isChest = data.chest && data.chest->isChest;
  if (isChest) {
    // The chest is built once, at the first fill that has graphics and finds the art. Later fills
    // reuse it and change just its readiness, so filling the same tile with another chest's data
    // does not swap the model.
    if (!instantiatedChest && data.graphics && chestContainer) {
      if (const auto prefab = data.graphics->GetChest(data.chest->chestPrefabName)) {
        const Node made = chestContainer.AddChild("Chest");
        (*prefab)(made);
        instantiatedChest = made.Get<store::PrizeChest>();
      }
    }
    // A redeemed chest is left in its present state; for the other statuses only Redeemable makes
    // it ready.
    if (instantiatedChest && data.status != SeasonPassChestStatus::Redeemed) {
      instantiatedChest->SetReady(data.status == SeasonPassChestStatus::Redeemable);
    }
  } else if (chestPreview && data.chest && data.graphics) {
    chestPreview->SetSprite(kit::SpriteNamed(data.graphics->ChestPreview(data.chest->preview)));
  }
  if (chestPreview) chestPreview->GetNode().SetActive(!isChest);
  if (chestContainer) chestContainer.SetActive(isChest);
}

void SeasonPassPrizeChest::SeasonPassPrizePreview() {
  Shared<SeasonPassController>().OpenChestPreview(GetNode(), type, tier);
}

// The bool tells the popup which lane was finished. A player with the extra pass gets nothing for
// the standard lane, so the trophy comes from the extra lane's chest alone.
void SeasonPassPrizeFinalChest::SeasonPassRedeemedOverlay(SeasonPassPrizeType lane, int) {
  if (lane == SeasonPassPrizeType::Extra) {
    OpenWhenFree(kSeasonPassRedeemedTrophy, MakeRef<navigation::BoolPanelContext>(true));
  } else if (!Shared<SeasonPassController>().HasExtraPass()) {
    OpenWhenFree(kSeasonPassRedeemedTrophy, MakeRef<navigation::BoolPanelContext>(false));
  }
}

void SeasonPassPrizeEmoji::Fill(const SeasonPassPrizeBaseData& data) {
  SeasonPassPrizeBase::Fill(data.type, data.tier, data.status, data.tierStatus);
  if (!data.chest) return;
  for (const auto& prize : data.chest->Prizes()) {
    const auto* emoji = dynamic_cast<const store::EmojiPrize*>(&*prize);
    if (!emoji) continue;
    // The id is kept before the pack lookup, so the redeemed popup still gets it when the emoji's
    // art is not found. The first emoji in the chest decides, and the rest are not looked at.
    emojiId = emoji->previewID;
    const auto packs = ServiceLocator::ChatPackInitializer();
    const auto prefab =
        packs ? packs->GetPrefabFromID(emojiId) : Optional<chat::AnimatedEmojiTemplate>();
    if (prefab && emojiFiller) {
      emojiFiller->Fill(*prefab, emojiId, chat::EmojiScaleMode::HalfSize, "", true);
    }
    return;
  }
}

void SeasonPassPrizeEmoji::SeasonPassRedeemedOverlay(SeasonPassPrizeType, int) {
  OpenWhenFree(kSeasonPassRedeemedEmoji, MakeRef<navigation::IntPanelContext>(emojiId));
}

// The picture comes from the chest, but the animation's id has to be looked up by matching the
// first prize's short code in the remote configuration. If the prize, the configuration or the
// match is missing, animationId stays as it was.
void SeasonPassPrizeTreskAnimation::Fill(const SeasonPassPrizeBaseData& data) {
  SeasonPassPrizeBase::Fill(data.type, data.tier, data.status, data.tierStatus);
  if (!data.chest) return;
  if (treskAnimationPreview && data.graphics) {
    treskAnimationPreview->SetSprite(
        kit::SpriteNamed(data.graphics->ChestPreview(data.chest->preview)));
  }
  const auto prizes = data.chest->Prizes();
  const auto* good =
      prizes.IsEmpty() ? nullptr : dynamic_cast<const data::VirtualGoodPrize*>(&*prizes[0]);
  const auto config = data::RemoteConfig() ? data::RemoteConfig()->SyncTreskAnimationConfig()
                                           : Ref<match::TreskAnimationConfig>();
  if (!good || !config) return;
  const int at = config->animations.FindIndex(
      [&](const auto& animation) { return animation.shortCode == good->shortCode; });
  if (at >= 0) animationId = config->animations[at].treskId;
}

// Ids start above 0 here, so a tile whose animationId is still 0 ignores the tap.
void SeasonPassPrizeTreskAnimation::SeasonPassPrizePreview() {
  if (animationId > 0) Shared<SeasonPassController>().ShowTreskAnimationPreview(animationId);
}

void SeasonPassPrizeTreskAnimation::SeasonPassRedeemedOverlay(SeasonPassPrizeType, int) {
  OpenWhenFree(kSeasonPassRedeemedTreskAnimation,
               MakeRef<navigation::IntPanelContext>(animationId));
}

void SeasonPassPrizeManager::Inject(Container&) {}

// The order matters: the last tier is tested first, so with 30 tiers a lone emoji at tier 29 still
// gets the final chest. The count test comes before prizes[0] is read, which sends an empty list,
// like one with several prizes, to the ordinary chest.
std::string SeasonPassPrizeManager::GetNeededElementCode(const PrizeList& prizes, int tier) const {
  const auto config = Shared<SeasonPassController>().Config();
  if (config && tier + 1 == config->Tiers()) return FINAL_CHEST_PRIZE_ID;
  if (prizes.Count() != 1) return CHEST_PRIZE_ID;
  if (dynamic_cast<const store::EmojiPrize*>(&*prizes[0])) return EMOJI_PRIZE_ID;
  if (prizes[0]->Type() == "TreskAnimation") return TRESK_ANIMATION_PRIZE_ID;
  return CHEST_PRIZE_ID;
}

// A code that matches none of the special ones, an empty one included, builds the ordinary chest.
// For an empty code the node is named after the chest, yet prizeId keeps the code as given.
// Callers must expect null when the template or the container is missing, or when the built node
// has no prize component.
Handle<SeasonPassPrizeBase> SeasonPassPrizeManager::InstantiateElement(const std::string& code,
                                                                       Node targetContainer) const {
  const Template& build = code == EMOJI_PRIZE_ID             ? emojiElement
                          : code == TRESK_ANIMATION_PRIZE_ID ? treskAnimationElement
                          : code == FINAL_CHEST_PRIZE_ID     ? finalChestElement
                                                             : chestElement;
  if (!build || !targetContainer) return nullptr;
  const Node made = targetContainer.AddChild(code.empty() ? std::string(CHEST_PRIZE_ID) : code);
  build(made);
  auto element = made.Get<SeasonPassPrizeBase>();
  if (element) element->prizeId = code;
  return element;
}

}  // namespace tresk::progression
