/*
 * Declares the builders of the season pass scenes, each working on a node it is handed, save the
 * one for prize templates, which takes the manager by reference, so that a forward declaration of
 * that class is enough here.
 */
#pragma once

#include "platform/engine/scene/node.h"

namespace tresk::progression {

class SeasonPassPrizeManager;

void BuildSeasonPassPanel(Node panel);
void BuildSeasonPassPrizeTemplates(SeasonPassPrizeManager& manager);
void BuildSeasonPassFTUE(Node popup);
void BuildSeasonPassFTUELinear(Node popup);
void BuildSeasonPassEventStarted(Node popup);
void BuildSeasonPassBuyPopup(Node popup);
void BuildSeasonPassChestPreviewBalloon(Node panel);
void BuildSeasonPassRedeemedTrophy(Node popup);
void BuildSeasonPassRedeemedEmoji(Node popup);
void BuildSeasonPassRedeemedTreskAnimation(Node popup);
void BuildNotEnoughTableTicketsPopup(Node popup);
void BuildSeasonPassCoinsGain(Node gain);
void BuildSeasonPassHomeButton(Node place);

}  // namespace tresk::progression
