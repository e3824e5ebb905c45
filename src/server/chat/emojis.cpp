/*
 * Keeps a row of emoji ids for each player and answers the calls that read it, change one slot of
 * it or list the packs on sale. Deck reads the stored row or, for a player who has none, derives a
 * starting deck from the free pack. SetDeck changes one entry of that list and writes the list
 * back whole. Ownership is worked out from the configured packs and the player's balances at each
 * change and is not stored with the deck.
 */
#include "server/chat/emojis.h"

#include "platform/base/format.h"
#include "server/core/server_builder.h"
#include "server/open_app/open_app.h"
#include "server/players/player.h"

namespace tresk::server {
namespace {

constexpr int kSlots = 8;

/// A pack of the emoji bundle, as far as the server needs to know it.
struct EmojiPack {
  void Fields(Archive& field) {
    field("id", id);
    field("displayName", displayName);
    field("isFree", isFree);
    field("onSale", onSale);
    field("emojis", emojis);
  }

  std::string id;
  std::string displayName;
  bool isFree = false;
  bool onSale = false;
  List<int64_t> emojis;
};

struct EmojiPacks {
  void Fields(Archive& field) { field("packs", packs); }
  // FirstDeck takes the first free pack without checking that there is one, so a configuration
  // with none is refused here.
  void Validate() const {
    if (!packs.Any([](const EmojiPack& pack) { return pack.isFree; })) {
      throw Error("No pack is free");
    }
  }

  List<EmojiPack> packs;
};

/// The inventory holds "emoji.<displayName>" for a pack, and "emoji.emoji_<id>" for one emoji.
bool Owns(const Player& player, const EmojiPack& pack, int64_t emoji) {
  // This test comes first so that a free or bought pack opens only the emojis it contains.
  if (!pack.emojis.Contains(emoji)) return false;
  if (pack.isFree || player.Balance("emoji." + pack.displayName) > 0) return true;
  // The balance of a single emoji counts only through a pack of exactly one: "emoji.emoji_7" opens
  // 7 through a pack of {7}, but not through a pack of {7, 8}.
  return pack.emojis.Count() == 1 && player.Balance(Format("emoji.emoji_{0}", emoji)) > 0;
}

bool Owns(Call& call, const Player& player, int64_t emoji) {
  return call.Config<EmojiPacks>().packs.Any(
      [&](const EmojiPack& pack) { return Owns(player, pack, emoji); });
}

List<int64_t> FirstDeck(Call& call) {
  const auto& free = *call.Config<EmojiPacks>()
                          .packs.Where([](const EmojiPack& pack) { return pack.isFree; })
                          .At(0);
  // A free pack of three ids gives those three followed by five zeros; 0 is an empty slot.
  List<int64_t> deck = free.emojis.Take(kSlots);
  while (deck.Count() < kSlots) deck.Add(0);
  return deck;
}

List<int64_t> Deck(Call& call) {
  const auto row =
      call.Db().QueryRow("SELECT deck FROM emoji_decks WHERE user_id = ?", call.UserId());
  // Nothing is stored here: the starting deck is derived again at each read until SetDeck first
  // accepts a change.
  if (!row) return FirstDeck(call);
  List<int64_t> deck;
  const Json stored = Json::Parse((*row)[0].Text());
  for (const auto& id : stored.Items()) deck.Add(id.AsInt64());
  return deck;
}

Json DeckAnswer(const List<int64_t>& deck) {
  auto ids = Json::Array();
  for (const int64_t id : deck) ids.Add(id);
  return Json::Object({{"deck", ids}});
}

Json GetDeck(Call& call) { return DeckAnswer(Deck(call)); }

/// A slot outside the deck, or an emoji that the player does not own, changes nothing.
Json SetDeck(Call& call, const Json& request) {
  List<int64_t> deck = Deck(call);
  const int64_t slot = request["slotId"].Int64Or(-1);
  const int64_t emoji = request["emojiId"].Int64Or(-1);
  if (slot < 0 || slot >= deck.Count()) return DeckAnswer(deck);
  // Emoji 0 empties the slot, so it needs no owner; a missing id reads as -1 and has to pass the
  // ownership test.
  if (emoji != 0 && !Owns(call, Player(call), emoji)) return DeckAnswer(deck);
  deck[static_cast<int>(slot)] = emoji;
  call.Db().Execute("REPLACE INTO emoji_decks(user_id, deck) VALUES(?, ?)", call.UserId(),
                    DeckAnswer(deck)["deck"].ToString());
  return DeckAnswer(deck);
}

Json GetStore(Call& call) {
  auto store = Json::Array();
  for (const EmojiPack& pack : call.Config<EmojiPacks>().packs) {
    if (pack.onSale && !pack.isFree) store.Add(pack.id);
  }
  return Json::Object({{"store", store}});
}

void AddDeck(Call& call, Json& answer) { answer.Set("emojiDeck", GetDeck(call)["deck"]); }

}  // namespace

void InstallEmojis(ServerBuilder& server) {
  server.Schema("emojis", {R"(
    CREATE TABLE emoji_decks(
      user_id TEXT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
      deck TEXT NOT NULL))"});
  server.Config<EmojiPacks>("emojiPacks");
  server.Rpc("Emoji_GetDeck", GetDeck);
  server.Rpc("Emoji_SetDeck", SetDeck);
  server.Rpc("Emoji_GetStore", GetStore);
  server.Use<OpenAppHooks>().opened.push_back(AddDeck);
}

}  // namespace tresk::server
