#pragma once

#include <string>

#include "chat/packs/chat_pack_config.h"
#include "data/config/config_object.h"
#include "foundation/async/promise.h"
#include "foundation/services/located.h"
#include "platform/base/action.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace tresk::chat {

/// One phrase pack of the remote list: a bundle holding a pack of the same name.
struct ChatItem {
  void Fields(Archive& field);

  std::string _id;
  std::string downloadable;
  int sorting = 0;
  std::string rarity;
};

/// The remote list of phrase packs, "chatPacks".
struct ChatPackRemoteConfig : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"chatPacks"};
  void Fields(Archive& field) override;

  List<ChatItem> phrasesData;
};

/// The chat of friends, and where the emoji bundle is: "friendChat".
struct FriendChatConfig : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"friendChat"};
  void Fields(Archive& field) override;

  int pageSize = 20;
  std::string emojiBundleUrl;
  std::string emojiBundleName;
};

/// The switches of the chats of clubs, rooms and players: "chat".
struct ChatConfig : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"chat"};
  void Fields(Archive& field) override;

  bool ClubChatEnabled() const { return clubChatEnabled; }
  bool RoomChatEnabled() const { return roomChatEnabled; }
  bool UserChatEnabled() const { return userChatEnabled; }

 private:
  bool clubChatEnabled = true;
  bool roomChatEnabled = true;
  bool userChatEnabled = true;
};

/// A local list of pack entries, kept sorted by their `sorting`.
struct LocalChatConfig {
  void Fields(Archive& field);
  void OnAfterLoad();

  List<ChatItem> items;
};

/// Loads the packs from their bundles after each open-app, fills the lookup, and answers what an
/// element looks like by id. `Initialized` calls a late handler at once.
class ChatPackInitializer : public Component {
 public:
  void Start() override;
  void OnDestroy() override;

  /// Calls the handler after each pass that loads packs, and at once when one already has.
  template <class O, class F>
  void SubscribeInitialized(O& owner, F handler) {
    Action<const List<Ref<ChatPack>>&> action(owner, std::move(handler));
    initialized_.Subscribe(action);
    if (initDone_) action(items);
  }
  void UnsubscribeInitialized(const Owner& owner) { initialized_.Unsubscribe(owner); }
  bool InitDone() const { return initDone_; }

  Ref<ChatElement> GetChatElementFromID(int id);
  std::string GetSpriteFromID(int id);
  List<std::string> GetSpriteSheetFromID(int id);
  Optional<AnimatedEmojiParams> GetAnimationParams(int id);
  Optional<AnimatedEmojiTemplate> GetPrefabFromID(int id);
  Optional<std::string> GetPhraseFromID(int id);
  std::string GetEmojiRarity(int id);
  Optional<AnimatedEmojiTemplate> GetPrefabFromVirtualGood(const std::string& virtualGoodId);

  /// The lookup that the whole run shares.
  Ref<ChatPackConfig> chatPackConfig = MakeRef<ChatPackConfig>();
  List<Ref<ChatPack>> items;
  List<Ref<ChatPack>> itemsMegaPack;

 private:
  void OnOpenAppDone();
  Promise<> LoadingPass();
  Promise<> LoadPhrasePack(ChatItem item);
  Ref<EmojiChat> EmojiOf(int id);
  void Finish();

  bool initDone_ = false;
  bool initializing_ = false;
  int finished_ = 0;
  Event<const List<Ref<ChatPack>>&> initialized_;
};

}  // namespace tresk::chat

TRESK_LOCATED(ChatPackInitializer, chat::ChatPackInitializer)
