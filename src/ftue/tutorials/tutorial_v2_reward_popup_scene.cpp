/*
 * Builds the reward popup's card and hands its parts to the filler, which shows, hides and fills
 * them each time it is enabled. Both prize tiles, the chest and all three buttons are built
 * whatever the tutorial, since the choice among them falls later, in `Fill`.
 */
#include "ftue/tutorials/tutorial_v2_reward_popup.h"
#include "navigation/screens.h"
#include "store/prizes/chest/prize_chest.h"
#include "store/prizes/prize_tiles.h"
#include "ui/kit/kit.h"

namespace tresk::ftue {

void BuildTutorialV2RewardPopup(Node popup) {
  auto& filler = navigation::AddFiller<TutorialV2RewardPopup>(popup);
  // The card has no close control of its own: `closeButton` below stays hidden from `Fill` until a
  // redeem fails.
  const auto card = kit::PopupCard(popup, {.title = "TutorialV2_RewardTitle", .closable = false});
  filler.message = kit::Body(card, "Message");
  const auto chest = kit::Area(card, "Chest", {300, 340});
  store::BuildPrizeChest(chest);
  filler.chest = chest.node.Get<store::PrizeChest>();
  const auto prizes = kit::Row(card, "Prizes");
  const auto coins = kit::PrizeTile(prizes, "Coins", {.icon = "coin"});
  filler.coinsContainer = coins.node;
  filler.coinsValue = coins;
  const auto tokens = kit::PrizeTile(prizes, "Tokens", {.icon = "token"});
  filler.tokensContainer = tokens.node;
  filler.tokensValue = tokens;
  filler.redeemButton = kit::Button(card, "Redeem",
                                    {.label = "TutorialV2_Redeem",
                                     .hue = kit::Hue::Gold,
                                     .onClick = {filler, &TutorialV2RewardPopup::OnClick_Redeem}})
                            .node;
  // Takes turns with the redeem button: with three tutorials, 1 and 2 show "Redeem", and 3 shows
  // this one with the chest.
  filler.chestButton =
      kit::Button(card, "OpenChest",
                  {.label = "TutorialV2_OpenChest",
                   .hue = kit::Hue::Gold,
                   .onClick = {filler, &TutorialV2RewardPopup::OnClick_RedeemChest}})
          .node;
  filler.closeButton =
      kit::SecondaryButton(
          card, "Close",
          {.label = "TutorialV2_Close", .onClick = {filler, &TutorialV2RewardPopup::OnClick_Back}})
          .node;
}

}  // namespace tresk::ftue
