/*
 * Declares a stateless adapter that lets the engine's preferences stand wherever an
 * `IKeyValueStore` is expected.
 */
#pragma once

#include "foundation/preferences/key_value_store.h"
#include "platform/base/ref.h"

namespace tresk {

/// The engine's preferences as an `IKeyValueStore`.
class PlayerPrefsStore : public RefCounted, public IKeyValueStore {
 public:
  static PlayerPrefsStore& Instance();

  // Default arguments follow the static type of the caller's reference, so these must match the
  // interface's, or one read could give two results.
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
};

}  // namespace tresk
