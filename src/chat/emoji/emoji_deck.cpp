/*
 * Keeps the emoji deck in memory and mirrors it to the preferences under one key per player and
 * slot. The first finished app open that it hears of loads the deck; SetEmoji and SetDeck then
 * change the list and write every slot back. Beside it are the field names of the deck's server
 * call and the home-entry step that opens the migration popup.
 */
#include "chat/emoji/emoji_deck.h"

#include "app/app_initializer.h"
#include "cloud/i_user_manager.h"
#include "data/user/tresk_user.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/suppliers.h"
#include "platform/base/format.h"

namespace tresk::chat {

namespace {

// For user "u1" and slot 3 the key is "EMOJI_DECK_u1_SLOT_3".
std::string SlotKey(int slot) {
  return Format(EmojiDeck::EMOJI_PREF_KEY, navigation::CurrentUserId(), slot);
}

}  // namespace

void EmojiDeck::OnEnable() {
  if (const auto initializer = ServiceLocator::AppInitializer()) {
    initializer->OpenAppDone.Subscribe(this, &EmojiDeck::OnOpenAppDone);
  }
}

void EmojiDeck::OnDisable() {
  if (const auto initializer = ServiceLocator::AppInitializer()) {
    initializer->OpenAppDone.Unsubscribe(*this);
  }
}

// Later app opens do not load again, so they leave the deck in memory as it is.
void EmojiDeck::OnOpenAppDone() {
  if (initialized_) return;
  Load();
  initialized_ = true;
}

// A slot outside the deck reads as 0, the same as an empty one.
int64_t EmojiDeck::GetEmoji(int slotId) const { return deck_.At(slotId).ValueOr(0); }

void EmojiDeck::SetEmoji(int64_t emojiId, int slotId) {
  if (slotId < 0 || slotId >= deck_.Count()) return;
  deck_[slotId] = emojiId;
  Save();
}

void EmojiDeck::SetDeck(const List<int64_t>& newDeck) {
  if (!newDeck.IsEmpty()) deck_ = newDeck;
  Save();
}

void EmojiDeck::Load() {
  for (int slot = 0; slot < deck_.Count(); ++slot)
    deck_[slot] = BetterPrefs::GetLong(SlotKey(slot));
}

void EmojiDeck::Save() const {
  for (int slot = 0; slot < deck_.Count(); ++slot) {
    BetterPrefs::SetLong(SlotKey(slot), deck_[slot], true);
  }
}

void ServerCallData::Fields(Archive& field) {
  field("userId", userId);
  field("appVersion", appVersion);
  field("bundleID", bundleID);
}

// This hides the base's Fields rather than overriding it, so the shared fields have to be listed
// by an explicit call.
void Emoji_SetDeck::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("slotId", slotId);
  field("emojiId", emojiId);
  field("emojiPackId", emojiPackId);
}

navigation::AuthorityDirective EmojiMigrationAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint& /*entryPoint*/,
    navigation::AuthorityRunner& /*runner*/) {
  using enum navigation::AuthorityDirective;
  const auto user = navigation::CurrentUserId();
  // The completed key wins over the to-do key, and both default to false, so a player with neither
  // passes straight on.
  if (BetterPrefs::GetBool(Format(EMOJI_MIGRATION_COMPLETED, user), false)) return Continue;
  if (!BetterPrefs::GetBool(Format(EMOJI_MIGRATION_TODO, user), false)) return Continue;
  ServiceLocator::Navigator()->Open("EmojiMigrationPopup").Forget();
  return Break;
}

}  // namespace tresk::chat
