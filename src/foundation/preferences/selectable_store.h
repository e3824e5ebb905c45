#pragma once

#include <string>

#include "foundation/preferences/key_value_store.h"
#include "foundation/services/service_provider.h"
#include "platform/base/list.h"
#include "platform/base/ordered_set.h"
#include "platform/base/task.h"

namespace tresk {

struct NamedStore {
  std::string Name;
  Ref<IKeyValueStore> Store;
};

/// Several stores behind one. While none is current, the default store serves. While one is, each
/// key moves into it at its first use, so the remote configuration can move every device from one
/// store to another without losing a value.
class SelectableStore : public RefCounted, public IKeyValueStore {
 public:
  /// The key that marks the current store for the next run.
  static constexpr std::string_view kDefaultStoreKey = "DefaultStore";

  /// Over the engine's preferences ("PlayerPrefsStore") and the file store ("StreamWriterStore").
  static SelectableStore& Instance();

  /// Starts with the store that the last run selected.
  SelectableStore(NamedStore defaultStore, List<NamedStore> availableStores);

  std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;
  void SetString(std::string_view key, std::string_view value) override;
  float GetFloat(std::string_view key, float defaultValue = 0) override;
  void SetFloat(std::string_view key, float value) override;
  int GetInt(std::string_view key, int defaultValue = 0) override;
  void SetInt(std::string_view key, int value) override;
  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void Save() override;
  void SaveInBackground() override;
  void DeleteAll() override;

  /// A name that no store has clears the selection.
  void SetCurrentStoreName(std::string_view storeName);
  /// Waits for the remote configuration and selects the store that it names; once in a run.
  Task<> LoadCurrentStoreConfig();

 private:
  template <class T, class Get, class Set>
  T GetAndMigrate(std::string_view key, T defaultValue, T otherValue, Get get, Set set);
  template <class T, class Set>
  void SetAndMigrate(std::string_view key, T value, Set set);

  IKeyValueStore& ServingStore() const;
  bool IsUnconfirmed(std::string_view key) const;
  List<Ref<IKeyValueStore>> OtherStoresWith(std::string_view key) const;
  void Confirm(std::string_view key);

  List<NamedStore> stores_;  // the default one first
  Ref<IKeyValueStore> currentStore_;
  OrderedSet<std::string> confirmedKeys_;  // those that no store but the current one can have
  bool isConfigRequested_ = false;
};

/// Offers `SelectableStore::Instance()` as the `IKeyValueStore` of `Services`.
class SelectableStoreServiceProvider : public LazyScriptableService<IKeyValueStore> {
  Ref<IKeyValueStore> CreateInstance() override { return &SelectableStore::Instance(); }
};

}  // namespace tresk
