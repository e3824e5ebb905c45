/*
 * Carries a prize counted in emojis: each unit of its quantity stands for `emojiNumber` of them,
 * and `previewID` tells the tile which emoji to show. The prize creates its tile from the emoji
 * template; the tile multiplies the quantity out when it formats its label.
 */
#include "store/prizes/emoji_prize.h"

#include "chat/packs/chat_views.h"
#include "platform/base/log.h"
#include "platform/engine/services/localization.h"
#include "ui/kit/kit.h"

namespace tresk::store {

void EmojiPrize::Fields(Archive& field) {
  VirtualGoodPrize::Fields(field);
  field("emojiNumber", emojiNumber);
  field("previewID", previewID);
}

void EmojiPrize::SetQuantity(std::int64_t quantity) {
  // Keeps the low 32 bits, so a larger quantity wraps: 4294967301, which is 2^32 + 5, is stored as
  // 5.
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(quantity));
}

Handle<ExtendedPrizeElement> EmojiPrize::CreateElement(const ExtendedPrizeTemplates& templates,
                                                       ExtendedPrizeElementFactory& factory,
                                                       Node parent) {
  if (!templates.emoji) {
    LogError("Cannot find the emoji prefab for {0}", previewID);
    return nullptr;
  }
  return factory.Create(templates.emoji, Ref<EmojiPrize>(this), std::move(parent));
}

Ref<data::IExtendedPrize> EmojiPrize::Clone() const {
  auto clone = MakeRef<EmojiPrize>();
  clone->emojiNumber = emojiNumber;
  clone->previewID = previewID;
  return PopulateClonedBase(clone);
}

bool EmojiPrize::CanAggregate(const data::IExtendedPrize& other) const {
  return other.Type() == Type();
}

void EmojiPrizeElement::Fill(Ref<data::IExtendedPrize> newPrize) {
  if (const auto emoji = newPrize.As<EmojiPrize>(); emoji && emojiFromId) {
    // Read before the base fill, since `newPrize` is moved into that call. A prize of another type
    // leaves the id as it was.
    emojiFromId->id = emoji->previewID;
  }
  ExtendedPrizeElement::Fill(std::move(newPrize));
}

std::string EmojiPrizeElement::FormatValue(const data::IExtendedPrize& shown, bool formatK) const {
  const auto* emoji = dynamic_cast<const EmojiPrize*>(&shown);
  // A prize of another type counts one per unit. With `emojiNumber` 10, a quantity of 3 gives 30,
  // and a range of 2 to 5 gives 20 to 50.
  const int64_t each = emoji ? emoji->emojiNumber : 1;
  if (NoNumber) return Localization::TextOr("Emoji_NoNumberFormat", "EMOJI");
  if (shown.IsRange()) {
    const auto range = shown.Range();
    return ui::LongRange{range.min * each, range.max * each}.Format(RangeFormat());
  }
  if (hideTextIfOne) return {};
  const int64_t count = shown.Quantity() * each;
  if (useFormat) return Localization::Text("Emoji_Format", count);
  (void)formatK;
  return ToText(count);
}

void BuildEmojiPrizeTile(Node node) {
  kit::AsColumn(node);
  const auto tile = kit::PrizeTile(node, "Tile", {.size = 140});
  auto& element = node.Add<EmojiPrizeElement>();
  element.value = tile;
  // The label shows the bare count, without the `Emoji_Format` text around it.
  element.useFormat = false;
  auto& emoji = tile.icon->GetNode().Add<chat::EmojiFromId>();
  emoji.image = tile.icon;
  element.emojiFromId = emoji;
  kit::Appear(node, kit::Entrance::Pop);
}

}  // namespace tresk::store
