#pragma once

#include <string>

#include "minigames/pickaxe/pickaxe_records.h"
#include "platform/engine/scene/node.h"

// The templates of the dig's screens. The art of the bundle is given by its sprite's name.
namespace tresk::minigames {

void BuildPickaxeHomeButton(Node node, const std::string& art);
void BuildPickaxeChest(Node node, const std::string& art);
void BuildPickaxeGridBlock(Node node, const std::string& art);
void BuildPickaxeMineral(Node node, const std::string& art, int width, int height);
void BuildPickaxeSocket(Node node, const std::string& socketArt, const std::string& mineralArt);
void BuildPickaxeDoor(Node node, const std::string& art,
                      const List<PickaxeBundleData::SocketPlace>& sockets);

void BuildPickaxeMainPanel(Node panel);
void BuildPickaxeCallToActionPopup(Node popup);
void BuildPickaxeTriStepPanel(Node popup);
void BuildPickaxeAdvPopup(Node popup);
void BuildPickaxeBalloonPanel(Node panel);
void BuildPickaxeCurrencyGain(Node gain);

}  // namespace tresk::minigames
