/*
 * Loads packs in two stages once the app reports that it is open: first the emoji bundle named by
 * the remote config, then the phrase packs of the remote list, side by side. The initialized event
 * is raised after the first stage, and again after the second when the list has entries, so a
 * handler can run twice in one pass. The getters read through the shared lookup, which changes
 * when a stage publishes its packs and rebuilds the index.
 */
#include "chat/packs/chat_pack_loading.h"

#include <algorithm>

#include "app/app_initializer.h"
#include "app/bundles/asset_bundle_manager.h"
#include "data/config/tresk_config.h"
#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "platform/base/log.h"

namespace tresk::chat {

void ChatItem::Fields(Archive& field) {
  field("_id", _id);
  field("downloadable", downloadable);
  field("sorting", sorting);
  field("rarity", rarity);
}

void ChatPackRemoteConfig::Fields(Archive& field) { field("phrasesData", phrasesData); }

void FriendChatConfig::Fields(Archive& field) {
  field("pageSize", pageSize);
  field("emojiBundleUrl", emojiBundleUrl);
  field("emojiBundleName", emojiBundleName);
}

void ChatConfig::Fields(Archive& field) {
  field("clubChatEnabled", clubChatEnabled);
  field("roomChatEnabled", roomChatEnabled);
  field("userChatEnabled", userChatEnabled);
}

void LocalChatConfig::Fields(Archive& field) { field("items", items); }

void LocalChatConfig::OnAfterLoad() {
  items = items.OrderBy([](const ChatItem& item) { return item.sorting; });
}

void ChatPackInitializer::Start() {
  LogDebug("[ChatPackInitializer] Create ChatPackInitializer");
  if (const auto initializer = ServiceLocator::AppInitializer()) {
    initializer->OpenAppDone.Subscribe(this, &ChatPackInitializer::OnOpenAppDone);
  }
}

void ChatPackInitializer::OnDestroy() {
  if (const auto initializer = ServiceLocator::AppInitializer()) {
    initializer->OpenAppDone.Unsubscribe(*this);
  }
}

void ChatPackInitializer::OnOpenAppDone() {
  // A signal that comes while a pass is running is dropped, not queued.
  if (initializing_) return;
  LoadingPass().Forget();
}

Promise<> ChatPackInitializer::LoadingPass() {
  LogDebug("[ChatPackInitializer] GsInitializer_OpenAppDone");
  initializing_ = true;
  // The count must restart with the pass, since the wait below compares it with the length of this
  // pass's list.
  finished_ = 0;
  items.Clear();
  itemsMegaPack.Clear();
  const auto bundles = ServiceLocator::AssetBundleManager();
  // Settled hands a failure back as a value, so a failed wait for the manifest is logged and the
  // pass still goes on to the load.
  const auto waited = co_await Settled(Promise<>::Do([&] { return bundles->WaitManifest(); }));
  if (!waited) LogException(waited.Error());
  LogDebug("[ChatPackInitializer] AssetManager ready");

  const auto friendChat = data::RemoteConfig()->SyncFriendChatConfig();
  const std::string url = friendChat ? friendChat->emojiBundleUrl : std::string();
  const std::string name = friendChat ? friendChat->emojiBundleName : std::string();
  LogDebug("[ChatPackInitializer] process asset url {0}", url);
  const auto bundle = co_await Settled(Promise<std::string>::Do([&] {
    // Thrown inside the promise, an empty url ends in the same branch as a failed load.
    if (url.empty()) throw Error(Format("[ChatPackInitializer] No chat pack for id {0}", name));
    return bundles->Load(url, name + ".json");
  }));
  if (bundle) {
    try {
      for (const auto& pack : ReadEmojiBundle(Json::Parse(bundle.Value()))) {
        itemsMegaPack.Add(pack);
        LogDebug(
            "[ChatPackInitializer] Add pack with ID: {0} and displayName: {1} and contents "
            "length: {2}",
            pack->Id(), pack->displayName, pack->contents.Count());
      }
    } catch (const Error& error) {
      LogError(error.what());
    }
    // This also runs after a text that could not be read: the lookup then gets the list as far as
    // it was filled. After a failed load, in the branch below, the lookup keeps the emoji packs of
    // an earlier pass.
    chatPackConfig->packsMegaPack = itemsMegaPack;
    chatPackConfig->ReloadCacheForcedMegaPack();
  } else {
    LogError(bundle.Error().Message());
  }
  // Set after a failed load too: it tells that the stage is through, not that packs were found. It
  // is set before the event, so a handler that subscribes from within the event is called at once.
  initDone_ = true;
  initializing_ = false;
  LogDebug("[ChatPackInitializer] Initialized with {0} packs", chatPackConfig->packs.Count());
  // The phrase packs are loaded further down, so items is still empty here; what handlers gain at
  // this point is the emoji lookup.
  initialized_.RaiseGuarded(items);

  const auto remote = data::RemoteConfig()->SyncChatPackConfig();
  const List<ChatItem> list = remote ? remote->phrasesData : List<ChatItem>();
  // Without a remote list the phrase packs of an earlier pass stay in the lookup.
  if (list.IsEmpty()) co_return;
  initializing_ = true;
  // The loads overlap, so items fills in the order they finish, not in the order of the list. When
  // two packs claim one element id, the index keeps the one that arrived first.
  for (const ChatItem& item : list) LoadPhrasePack(item).Forget();
  // Entries are counted as they end, whatever the outcome: with one lacking a download, one failed
  // and one good, finished_ reaches 3 while items holds a single pack.
  co_await ServiceLocator::PromiseTimer()->WaitUntil(
      this, [this, count = list.Count()] { return finished_ >= count; });
  initDone_ = true;
  initializing_ = false;
  chatPackConfig->packs = items;
  chatPackConfig->ReloadCacheForced();
  LogDebug("[ChatPackInitializer] Initialized with {0} packs", chatPackConfig->packs.Count());
  initialized_.RaiseGuarded(items);
}

Promise<> ChatPackInitializer::LoadPhrasePack(ChatItem item) {
  LogDebug("[ChatPackInitializer] process asset url {0}", item.downloadable);
  // An id that the emoji bundle already brought is not loaded a second time as a phrase pack.
  const bool duplicate =
      itemsMegaPack.Any([&](const auto& pack) { return pack->Id() == item._id; });
  if (duplicate || item.downloadable.empty()) {
    LogDebug("[ChatPackInitializer] No chat pack for id {0}", item._id);
    ++finished_;
    co_return;
  }
  const auto text = co_await Settled(Promise<std::string>::Do([&] {
    return ServiceLocator::AssetBundleManager()->Load(item.downloadable, item._id + ".json");
  }));
  // Counted before the outcome is looked at, so a failed load or an unreadable text cannot hold up
  // the wait in LoadingPass. No co_await stands between here and items.Add, so on one thread the
  // wait cannot wake in between and miss the pack.
  ++finished_;
  if (!text) co_return;
  try {
    const auto pack = ReadChatPack(Json::Parse(text.Value()));
    LogDebug(
        "[ChatPackInitializer] Add pack with ID: {0} and displayName: {1} and contents "
        "length: {2}",
        pack->Id(), pack->displayName, pack->Contents().Count());
    items.Add(pack);
  } catch (const Error& error) {
    LogError(error.what());
  }
}

Ref<ChatElement> ChatPackInitializer::GetChatElementFromID(int id) {
  return chatPackConfig->FindById(id);
}

// The emoji getters below share this cast and test its result; when it is empty they answer with
// an empty string, list or optional.
Ref<EmojiChat> ChatPackInitializer::EmojiOf(int id) {
  return GetChatElementFromID(id).As<EmojiChat>();
}

std::string ChatPackInitializer::GetSpriteFromID(int id) {
  LogDebug("[ChatPackInitializer] GetSpriteFromID called with ID: {0}", id);
  const auto emoji = EmojiOf(id);
  return emoji ? emoji->sprite : std::string();
}

List<std::string> ChatPackInitializer::GetSpriteSheetFromID(int id) {
  LogDebug("[ChatPackInitializer] GetSpriteSheetFromID called with ID: {0}", id);
  const auto emoji = EmojiOf(id);
  return emoji ? emoji->spriteSheet : List<std::string>();
}

Optional<AnimatedEmojiParams> ChatPackInitializer::GetAnimationParams(int id) {
  LogDebug("[ChatPackInitializer] GetAnimationParams called with ID: {0}", id);
  const auto emoji = EmojiOf(id);
  return emoji ? Optional<AnimatedEmojiParams>(emoji->animationParams)
               : Optional<AnimatedEmojiParams>();
}

Optional<AnimatedEmojiTemplate> ChatPackInitializer::GetPrefabFromID(int id) {
  LogDebug("[ChatPackInitializer] GetPrefabFromID called with ID: {0}", id);
  const auto emoji = EmojiOf(id);
  return emoji ? emoji->emojiPrefab : Optional<AnimatedEmojiTemplate>();
}

Optional<std::string> ChatPackInitializer::GetPhraseFromID(int id) {
  const auto phrase = GetChatElementFromID(id).As<TextChat>();
  return phrase ? Optional<std::string>(phrase->phrase) : Optional<std::string>();
}

std::string ChatPackInitializer::GetEmojiRarity(int id) {
  const auto emoji = EmojiOf(id);
  return emoji ? emoji->rarity : std::string();
}

// Searches the emoji bundle's packs before the others and answers with the first emoji of the pack
// whose Id matches. A pack of another type with that Id is passed over, but a matching emoji pack
// without contents ends the search with nothing.
Optional<AnimatedEmojiTemplate> ChatPackInitializer::GetPrefabFromVirtualGood(
    const std::string& virtualGoodId) {
  for (const auto& list : {chatPackConfig->packsMegaPack, chatPackConfig->packs}) {
    for (const auto& pack : list) {
      const auto emojis = pack.As<EmojiPack>();
      if (!emojis || pack->Id() != virtualGoodId) continue;
      if (emojis->contents.IsEmpty()) return {};
      return emojis->contents[0]->emojiPrefab;
    }
  }
  return {};
}

}  // namespace tresk::chat
