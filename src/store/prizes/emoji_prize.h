#pragma once

#include "data/prizes/extended_prize.h"
#include "store/prizes/extended_prize_element.h"

namespace tresk::chat {
class EmojiFromId;
}

namespace tresk::store {

/// A prize of emojis: `emojiNumber` of them for each unit, shown by the picture of `previewID`.
class EmojiPrize : public data::VirtualGoodPrize {
 public:
  void Fields(Archive& field) override;
  /// Kept within 32 bits, as the count of a prize of emojis is.
  void SetQuantity(std::int64_t quantity) override;
  Handle<ExtendedPrizeElement> CreateElement(const ExtendedPrizeTemplates& templates,
                                             ExtendedPrizeElementFactory& factory,
                                             Node parent) override;
  Ref<data::IExtendedPrize> Clone() const override;
  /// Any two emoji prizes of one type merge, whatever their emoji.
  bool CanAggregate(const data::IExtendedPrize& other) const override;
  /// Emojis fly to no counter.
  void CustomCurrencyGainedAnimation() {}

  int emojiNumber = 1;
  int previewID = 0;
};

/// The tile of an emoji prize: the emoji, and how many.
class EmojiPrizeElement : public ExtendedPrizeElement {
 public:
  void Fill(Ref<data::IExtendedPrize> newPrize) override;
  std::string FormatValue(const data::IExtendedPrize& shown, bool formatK) const override;
  Optional<Target> CGATarget() override { return {}; }
  Optional<Source> CGASource() override { return {}; }

  Handle<chat::EmojiFromId> emojiFromId;
  bool NoNumber = false;
};

void BuildEmojiPrizeTile(Node node);

}  // namespace tresk::store
