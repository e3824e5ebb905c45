/*
 * Registers the prize kinds, the templates that draw them and the chest popup with the app. A kind
 * and its template meet only by name when a tile is made, so the strings in both groups have to
 * agree exactly.
 */
#include "store/prizes/prizes_install.h"

#include "navigation/screens.h"
#include "store/prizes/chest/chest_panel.h"
#include "store/prizes/currency_prize.h"
#include "store/prizes/emoji_prize.h"
#include "store/prizes/generic_prizes.h"
#include "store/prizes/prize_tiles.h"
#include "store/top_bar/top_bar.h"

namespace tresk::store {

void InstallPrizes(AppBuilder& app) {
  for (const char* key : {"Coins", "Tokens", "XP"}) data::AddPrizeKind<CurrencyPrize>(app, key);
  data::AddPrizeKind<GenericVirtualGoodPrize>(app, "GenericVirtualGood");
  // Shares the class of the generic good; without a `prefabName` it finds the template of its own
  // name below.
  data::AddPrizeKind<GenericVirtualGoodPrize>(app, "TreskAnimation");
  data::AddPrizeKind<GenericTemporaryVirtualGoodPrize>(app, "GenericTemporaryVirtualGood");
  data::AddPrizeKind<PhrasePackPrize>(app, "PhrasePack");
  data::AddPrizeKind<EmojiPrize>(app, "Emoji");
  data::AddPrizeKind<GenericPrize>(app, "Gems");
  data::AddPrizeKind<GenericPrize>(app, "GemsWalletExpansion");

  AddPrizeTemplate(app, ExtendedPrizeTemplates::kCurrency, BuildCurrencyPrizeTile);
  AddPrizeTemplate(app, ExtendedPrizeTemplates::kEmoji, BuildEmojiPrizeTile);
  // The `true` hides the number when there is just one.
  AddPrizeTemplate(app, ExtendedPrizeTemplates::kPhrasePack, PrizeTileOf("💬", true));
  AddPrizeTemplate(app, "Gems", PrizeTileOf("ui/things/gem"));
  AddPrizeTemplate(app, "GemsWalletExpansion", PrizeTileOf("👛", true));
  AddPrizeTemplate(app, "TreskAnimation", PrizeTileOf("🎉", true));
  // No kind above bears this name or the next; a good reaches these two through its `prefabName`.
  AddPrizeTemplate(app, "VirtualGood", PrizeTileOf("🎁", true));
  AddPrizeTemplate(app, "TemporaryVirtualGood", TemporaryPrizeTileOf("⏳"));

  navigation::AddPopup(app, kChestRedeemPanel, BuildChestRedeemPanel);
  // The balances come in over a chest, wherever it opens, so that its prizes are seen to arrive.
  ShowGainsOn(app, kChestRedeemPanel);
}

}  // namespace tresk::store
