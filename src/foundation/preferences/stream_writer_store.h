#pragma once

#include <cstdint>
#include <memory>

#include "foundation/preferences/key_value_store.h"
#include "platform/base/json.h"
#include "platform/base/task.h"
#include "platform/base/time_span.h"

namespace tresk {

/// Preferences kept in memory and mirrored to one JSON file of the profile. Reads and writes never
/// touch the disk: a background job rewrites the file, at most once in each interval.
class StreamWriterStore : public RefCounted, public IKeyValueStore {
 public:
  static constexpr std::string_view kDirectoryName = "preferences";
  static constexpr std::string_view kDefaultName = "default";

  static StreamWriterStore& Instance();

  explicit StreamWriterStore(std::string_view name = kDefaultName,
                             TimeSpan autoSaveInterval = TimeSpan::FromSeconds(1));
  ~StreamWriterStore() override;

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

  const std::string& FilePath() const;
  bool IsDirty() const;
  /// Saves for the last time. The store still answers afterwards, but only from memory.
  void Dispose();

 private:
  class File;

  void Set(std::string_view key, Json value);
  void NoteChange();
  Task<> SaveWhileDirty();

  const std::shared_ptr<File> file_;
  const TimeSpan autoSaveInterval_;
  Json preferences_;
  std::int64_t revision_ = 0;
  bool isAutoSaving_ = false;
  bool disposed_ = false;
};

}  // namespace tresk
