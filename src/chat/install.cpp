/*
 * Registers the chat's services, popups, authorities and hooks with the app. Most calls only hand
 * over a type or a builder function. Two pieces hold behaviour of their own: the hook that copies
 * the deck from the open-app answer into the local one, and the driver command that holds back
 * broadcast popups.
 */
#include "chat/install.h"

#include "backend/services/service_registrar.h"
#include "chat/broadcasts/broadcast_notification.h"
#include "chat/broadcasts/broadcast_popups.h"
#include "chat/emoji/emoji_deck.h"
#include "chat/packs/chat_pack_loading.h"
#include "chat/service/chat_service.h"
#include "chat/table/table_chat.h"
#include "cloud/context/context_hooks.h"
#include "cloud/records/open_app_records.h"
#include "data/startup_module.h"
#include "foundation/services/service_locator.h"
#include "navigation/screens.h"
#include "platform/engine/driver/driver.h"
#include "ui/kit/kit.h"

namespace tresk::chat {

namespace {

/// The chat service must hear the first session, so it is made as the game starts.
class ChatServiceStarter : public Component {
 public:
  void Awake() override { Services::Get<IKorvexChat>(); }
};

// The flag says "held", so it is the reverse of the argument: "off" sets it to true and "on" to
// false. Other text throws before the flag is touched.
Json HoldBroadcastPopups(Driver&, const std::string& state) {
  if (state != "on" && state != "off") throw ArgumentError("Say on or off");
  BroadcastPopupsHeld() = state == "off";
  return {};
}

// Adds the filler first, then hands it the label of the card's body, so that the filler can write
// to it.
void BuildEmojiMigrationPopup(Node popup) {
  auto& filler = navigation::AddFiller<EmojiMigrationPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "EmojiMigration_Title"});
  filler.tokenLabel = kit::Body(card, "Tokens", "EmojiMigration_Body");
}

}  // namespace

void Install(AppBuilder& app) {
  app.Add(backend::Provided<KorvexChatServiceProvider>());
  app.AddService<ChatServiceStarter>();
  app.Add(data::AwaitedAtStartup<IKorvexChat>("Chat"));
  ServiceLocator::AddService<ChatPackInitializer>(app);
  ServiceLocator::AddService<EmojiDeck>(app);
  // The whole deck of the answer replaces the local one. The service is looked up when an answer
  // arrives, and without it the answer's deck is dropped.
  app.Add(cloud::OpenAppAnswerHook{[](const cloud::KorvexOpenappResponse& response) {
    if (const auto deck = ServiceLocator::EmojiDeck()) deck->SetDeck(response.emojiDeck);
  }});
  navigation::AddAuthority<EmojiMigrationAuthority>(app);
  navigation::AddPopup(app, "EmojiMigrationPopup", BuildEmojiMigrationPopup);
  InstallTableChat(app);
  support::AddNotificationHandler<BroadcastNotificationHandler>(
      app, support::NotificationType::Broadcast);
  navigation::AddPopup(app, kBroadcastNotificationPopup, BuildBroadcastNotificationPopup);
  navigation::AddAuthority<BroadcastAuthority>(app);
  app.Add(DriverCommand{"broadcast-popups",
                        "on|off: whether home opens a new broadcast of the inbox by itself",
                        HoldBroadcastPopups});
}

}  // namespace tresk::chat
