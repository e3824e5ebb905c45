/*
 * Registers the club chat's three shared controllers as app assets, and the emoji picker as a
 * popup under the name "TeamEmojiChatPanel", handing it SendTeamEmojiMessage for the emoji chosen.
 */
#include "clubs/chat/install_chat.h"

#include "chat/emoji/emoji_picker.h"
#include "clubs/chat/team_chat_controller.h"
#include "clubs/chat/team_chat_operations.h"
#include "clubs/chat/team_chat_panel.h"
#include "navigation/screens.h"

namespace tresk::clubs {

void InstallClubChat(AppBuilder& app) {
  app.AddAsset<TeamChatController>();
  app.AddAsset<TeamChatAggregateController>();
  app.AddAsset<TeamSettingsController>();
  navigation::AddPopup(app, "TeamEmojiChatPanel", [](Node popup) {
    chat::BuildEmojiPickerPanel(popup, SendTeamEmojiMessage);
  });
}

}  // namespace tresk::clubs
