#pragma once

#include <cstdint>
#include <string>

#include "foundation/services/located.h"
#include "navigation/authorities/authority.h"
#include "platform/base/archive.h"
#include "platform/engine/scene/component.h"

namespace tresk::chat {

/// The player's eight favourite emojis, which the server owns: every deck that it sends replaces
/// this one, which is kept in the preferences of each player.
class EmojiDeck : public Component {
 public:
  static constexpr int NUM_SLOTS = 8;
  static constexpr char EMOJI_PREF_KEY[] = "EMOJI_DECK_{0}_SLOT_{1}";

  void OnEnable() override;
  void OnDisable() override;

  const List<int64_t>& GetDeck() const { return deck_; }
  int64_t GetEmoji(int slotId) const;
  bool IsInDeck(int64_t emojiId) const { return deck_.Contains(emojiId); }
  void SetEmoji(int64_t emojiId, int slotId);
  /// An empty or missing deck keeps this one.
  void SetDeck(const List<int64_t>& newDeck);
  void Load();
  void Save() const;

 private:
  void OnOpenAppDone();

  List<int64_t> deck_ = List<int64_t>(std::vector<int64_t>(NUM_SLOTS, 0));
  bool initialized_ = false;
};

struct EmojiDeck_Response {
  void Fields(Archive& field) { field("deck", deck); }

  List<int64_t> deck;
};

struct EmojiStore_Response {
  void Fields(Archive& field) { field("store", store); }

  List<std::string> store;
};

/// The fields that every call of the emoji deck carries, empty.
struct ServerCallData {
  void Fields(Archive& field);

  std::string userId;
  std::string appVersion;
  std::string bundleID;
};

struct Emoji_SetDeck : ServerCallData {
  void Fields(Archive& field);

  int64_t slotId = 0;
  int64_t emojiId = 0;
  std::string emojiPackId;
};

/// Opens the migration of emojis when the player's keys ask for one.
class EmojiMigrationAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  static constexpr char EMOJI_MIGRATION_TODO[] = "EMOJI_MIGRATION_TODO_{0}";
  static constexpr char EMOJI_MIGRATION_COMPLETED[] = "EMOJI_MIGRATION_COMPLETED_{0}";

  float Priority() const override { return 975; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint& entryPoint,
                                         navigation::AuthorityRunner& runner) override;
};

/// The filler of "EmojiMigrationPopup", which has nothing to move yet.
class EmojiMigrationPopupFiller : public Component {
 public:
  void Fill() {}
  void Redeem() {}

  Handle<Animator> resultContainer;
  Handle<Text> tokenLabel;
};

}  // namespace tresk::chat

TRESK_LOCATED(EmojiDeck, chat::EmojiDeck)
