#pragma once

#include <string>
#include <string_view>

namespace tresk {

/// Small values by key. A read never converts: a value of another type gives the default.
class IKeyValueStore {
 public:
  virtual ~IKeyValueStore() = default;

  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual int GetInt(std::string_view key, int defaultValue = 0) = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual bool HasKey(std::string_view key) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  /// Returns once every change so far is on the disk, or throws `IoError`.
  virtual void Save() = 0;
  /// Starts writing every change so far at once and returns without waiting for the disk: a kill
  /// after that write finds them, and a crash during it leaves the values before. Writes keep
  /// their order.
  virtual void SaveInBackground() = 0;
  virtual void DeleteAll() = 0;
};

}  // namespace tresk
