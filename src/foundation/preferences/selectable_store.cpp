/*
 * Routes each preference to the selected store and moves old values there one key at a time. The
 * constructor restores the last selection from a marker key, and the remote configuration may
 * change it later. A key is unconfirmed until its first read or write under the current selection;
 * that use brings its value over, erases the other copies and records it in `confirmedKeys_`. From
 * then on the key goes straight to the current store.
 */
#include "foundation/preferences/selectable_store.h"

#include "foundation/preferences/player_prefs_store.h"
#include "foundation/preferences/stream_writer_store.h"
#include "foundation/services/foundation_config.h"
#include "foundation/services/services.h"
#include "platform/base/delay.h"
#include "platform/base/log.h"
#include "platform/base/static.h"

namespace tresk {
namespace {

const Static<Ref<SelectableStore>> instance([] {
  return MakeRef<SelectableStore>(
      NamedStore{"PlayerPrefsStore", &PlayerPrefsStore::Instance()},
      List<NamedStore>{{"StreamWriterStore", &StreamWriterStore::Instance()}});
});

}  // namespace

SelectableStore& SelectableStore::Instance() { return **instance; }

SelectableStore::SelectableStore(NamedStore defaultStore, List<NamedStore> availableStores)
    : stores_(std::move(availableStores)) {
  // The default store must come first: `ServingStore` falls back on the first entry, and searches
  // for old values prefer it.
  stores_.Insert(0, std::move(defaultStore));
  const auto previous =
      stores_.Find([](const NamedStore& named) { return named.Store->HasKey(kDefaultStoreKey); });
  // Without a marker `currentStore_` stays null, so the default store serves and no key moves.
  if (!previous) return;
  LogInfo("[SelectableStore] Set Previous Store: " + previous->Name);
  SetCurrentStoreName(previous->Name);
}

/// `otherValue` is any value but the default: only a store that holds a `T` answers both alike.
template <class T, class Get, class Set>
T SelectableStore::GetAndMigrate(std::string_view key, T defaultValue, T otherValue, Get get,
                                 Set set) {
  // Covers both a confirmed key and the case of no selection.
  if (!IsUnconfirmed(key)) return (ServingStore().*get)(key, defaultValue);
  const auto holders = OtherStoresWith(key);
  // A value already in the current store wins; the other copies are then only erased by `Confirm`.
  if (!holders.IsEmpty() && !currentStore_->HasKey(key)) {
    IKeyValueStore& holder = *holders.First();
    // With default 0 and other value 1, a holder with the int 5 answers 5 twice, so 5 moves. A
    // holder with a string answers 0 and then 1, so the caller gets 0 and the key stays where it
    // is, unconfirmed.
    const T value = (holder.*get)(key, defaultValue);
    // A read of the wrong type must not replace the real value with the default.
    if (value != (holder.*get)(key, otherValue)) return defaultValue;
    (*currentStore_.*set)(key, value);
  }
  // Also reached when no store has the key, which spares later reads the search.
  Confirm(key);
  return (*currentStore_.*get)(key, defaultValue);
}

template <class T, class Set>
void SelectableStore::SetAndMigrate(std::string_view key, T value, Set set) {
  (ServingStore().*set)(key, value);
  // Comes after the write, so the old copies are erased only once the new value has replaced them.
  if (IsUnconfirmed(key)) Confirm(key);
}

std::string SelectableStore::GetString(std::string_view key, std::string_view defaultValue) {
  return GetAndMigrate<std::string>(key, std::string(defaultValue), defaultValue.empty() ? "?" : "",
                                    &IKeyValueStore::GetString, &IKeyValueStore::SetString);
}

float SelectableStore::GetFloat(std::string_view key, float defaultValue) {
  return GetAndMigrate<float>(key, defaultValue, defaultValue == 0 ? 1 : 0,
                              &IKeyValueStore::GetFloat, &IKeyValueStore::SetFloat);
}

int SelectableStore::GetInt(std::string_view key, int defaultValue) {
  // The second value only has to differ: default 0 gives 1, and default 5 gives 0.
  return GetAndMigrate<int>(key, defaultValue, defaultValue == 0 ? 1 : 0, &IKeyValueStore::GetInt,
                            &IKeyValueStore::SetInt);
}

void SelectableStore::SetString(std::string_view key, std::string_view value) {
  SetAndMigrate(key, value, &IKeyValueStore::SetString);
}

void SelectableStore::SetFloat(std::string_view key, float value) {
  SetAndMigrate(key, value, &IKeyValueStore::SetFloat);
}

void SelectableStore::SetInt(std::string_view key, int value) {
  SetAndMigrate(key, value, &IKeyValueStore::SetInt);
}

bool SelectableStore::HasKey(std::string_view key) {
  // Looks into the other stores without moving anything, so asking leaves the key unconfirmed.
  return ServingStore().HasKey(key) || (IsUnconfirmed(key) && !OtherStoresWith(key).IsEmpty());
}

void SelectableStore::DeleteKey(std::string_view key) {
  ServingStore().DeleteKey(key);
  if (!IsUnconfirmed(key)) return;
  // A copy left in another store would come back at the next read.
  for (const auto& store : OtherStoresWith(key)) store->DeleteKey(key);
  confirmedKeys_.Add(std::string(key));
}

void SelectableStore::Save() { ServingStore().Save(); }

void SelectableStore::SaveInBackground() { ServingStore().SaveInBackground(); }

void SelectableStore::DeleteAll() {
  // This erases the marker too, so the next run starts on the default store unless one is selected
  // again.
  for (const NamedStore& named : stores_) named.Store->DeleteAll();
}

void SelectableStore::SetCurrentStoreName(std::string_view storeName) {
  // An unknown name finds an empty entry, whose null store clears the selection.
  const auto selected =
      stores_.FirstOrDefault([&](const NamedStore& named) { return named.Name == storeName; })
          .Store;
  // Confirmations hold for one current store only. Selecting the same store again keeps them.
  if (std::exchange(currentStore_, selected) != selected) confirmedKeys_.Clear();
  // Must follow the exchange, as the search skips the current store. With none selected, it clears
  // the marker everywhere.
  for (const auto& store : OtherStoresWith(kDefaultStoreKey)) store->DeleteKey(kDefaultStoreKey);
  if (!selected) return LogInfo("[SelectableStore] Erasing default store");
  LogInfo("[SelectableStore] Set default store to {0}", storeName);
  // Only the key's presence is ever checked, so the value does not matter.
  selected->SetString(kDefaultStoreKey, kDefaultStoreKey);
}

Task<> SelectableStore::LoadCurrentStoreConfig() {
  // Set before the first wait, so a second call returns at once even while the first is pending.
  // It stays set after a failure, so this run does not try again.
  if (std::exchange(isConfigRequested_, true)) co_return;
  try {
    co_await PollUntil(this, [] { return Services::CanGet<IFoundationConfig>(); });
    SetCurrentStoreName(co_await Services::Get<IFoundationConfig>()->LoadCurrentStoreName());
  } catch (const Error&) {
    // If the name cannot be loaded, the selection stays as it was.
    LogWarning("[SelectableStore] Cannot load SelectableStoreConfig");
  }
}

IKeyValueStore& SelectableStore::ServingStore() const {
  return currentStore_ ? *currentStore_ : *stores_.First().Store;
}

bool SelectableStore::IsUnconfirmed(std::string_view key) const {
  return currentStore_ && !confirmedKeys_.Contains(key);
}

List<Ref<IKeyValueStore>> SelectableStore::OtherStoresWith(std::string_view key) const {
  return stores_.Select(&NamedStore::Store).Where([&](const Ref<IKeyValueStore>& store) {
    return store != currentStore_ && store->HasKey(key);
  });
}

// The old copies go only once the new one is on the disk. If that fails, the next use tries again.
void SelectableStore::Confirm(std::string_view key) {
  RunGuarded([&] {
    for (const auto& store : OtherStoresWith(key)) {
      // A throw here skips both the erasing and the confirmation. A crash after this save leaves
      // two copies, of which the current store's wins next time.
      currentStore_->Save();
      store->DeleteKey(key);
      store->Save();
    }
    confirmedKeys_.Add(std::string(key));
  });
}

}  // namespace tresk
