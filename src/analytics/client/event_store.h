#pragma once

#include <string>

#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "platform/base/ref.h"

namespace tresk::analytics {

/// The events that wait to be posted, oldest first.
class IAnalyticsPersistence {
 public:
  virtual ~IAnalyticsPersistence() = default;

  /// Refills both lists, index by index.
  virtual void Load(List<std::string>& outEventIds, List<std::string>& outEventData,
                    Optional<int> max = {}) = 0;
  virtual void Save(const std::string& eventId, const std::string& data) = 0;
  /// Skips the ids that it does not have.
  virtual void Delete(const List<std::string>& eventIds) = 0;
};

/// The queue as numbered slots of the preferences, between two counters. It caches nothing, so all
/// stores with one key root are the same queue.
class AnalyticsPlayerPrefsPersistence final : public RefCounted, public IAnalyticsPersistence {
 public:
  explicit AnalyticsPlayerPrefsPersistence(const std::string& keyRoot = "com.quillfen.analytics");

  void Load(List<std::string>& outEventIds, List<std::string>& outEventData,
            Optional<int> max = {}) override;
  /// Throws InvalidOperationError when every slot number is taken.
  void Save(const std::string& eventId, const std::string& data) override;
  void Delete(const List<std::string>& eventIds) override;

  int Begin() const;
  int End() const;

 private:
  void SetRange(int begin, int end);
  std::string KeyId(int slot) const;
  std::string KeyItem(int slot) const;
  bool HasItem(int slot) const;
  void SetItem(int slot, const std::string& eid, const std::string& data);
  void DeleteItem(int slot);
  /// Moves the occupied slots down to 0, 1, 2...
  void Shift();

  const std::string keyBegin, keyEnd, keyId, keyItem;
};

}  // namespace tresk::analytics
