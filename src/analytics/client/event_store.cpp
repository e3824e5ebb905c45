#include "analytics/client/event_store.h"

#include <limits>

#include "platform/engine/services/preferences.h"

namespace tresk::analytics {
namespace {

constexpr int kLastSlot = std::numeric_limits<int>::max();

}  // namespace

AnalyticsPlayerPrefsPersistence::AnalyticsPlayerPrefsPersistence(const std::string& keyRoot)
    : keyBegin(keyRoot + "/events/begin"),
      keyEnd(keyRoot + "/events/end"),
      keyId(keyRoot + "/events/id/"),
      keyItem(keyRoot + "/events/item/") {}

void AnalyticsPlayerPrefsPersistence::Load(List<std::string>& outEventIds,
                                           List<std::string>& outEventData, Optional<int> max) {
  outEventIds.Clear();
  outEventData.Clear();
  for (int slot = Begin(), end = End(); slot < end && max != outEventIds.Count(); ++slot) {
    if (!HasItem(slot)) continue;
    outEventIds.Add(Preferences::GetString(KeyId(slot)));
    outEventData.Add(Preferences::GetString(KeyItem(slot)));
  }
}

void AnalyticsPlayerPrefsPersistence::Save(const std::string& eventId, const std::string& data) {
  if (End() == kLastSlot && Begin() > 0) Shift();
  const int slot = End();
  if (slot == kLastSlot) throw InvalidOperationError("The analytics queue is full");
  SetRange(Begin(), slot + 1);
  SetItem(slot, eventId, data);
}

void AnalyticsPlayerPrefsPersistence::Delete(const List<std::string>& eventIds) {
  int begin = Begin();
  const int end = End();
  for (const auto& id : eventIds) {
    int slot = begin;
    while (slot < end && Preferences::GetString(KeyId(slot)) != id) ++slot;
    if (slot < end) DeleteItem(slot);
    while (begin < end && !HasItem(begin)) ++begin;
  }
  begin < end ? SetRange(begin, end) : SetRange(0, 0);
}

int AnalyticsPlayerPrefsPersistence::Begin() const { return Preferences::GetInt(keyBegin); }

int AnalyticsPlayerPrefsPersistence::End() const { return Preferences::GetInt(keyEnd); }

void AnalyticsPlayerPrefsPersistence::SetRange(int begin, int end) {
  Preferences::SetInt(keyBegin, begin);
  Preferences::SetInt(keyEnd, end);
}

std::string AnalyticsPlayerPrefsPersistence::KeyId(int slot) const {
  return keyId + std::to_string(slot);
}

std::string AnalyticsPlayerPrefsPersistence::KeyItem(int slot) const {
  return keyItem + std::to_string(slot);
}

bool AnalyticsPlayerPrefsPersistence::HasItem(int slot) const {
  return Preferences::HasKey(KeyId(slot));
}

void AnalyticsPlayerPrefsPersistence::SetItem(int slot, const std::string& eid,
                                              const std::string& data) {
  Preferences::SetString(KeyId(slot), eid);
  Preferences::SetString(KeyItem(slot), data);
}

void AnalyticsPlayerPrefsPersistence::DeleteItem(int slot) {
  Preferences::DeleteKey(KeyId(slot));
  Preferences::DeleteKey(KeyItem(slot));
}

void AnalyticsPlayerPrefsPersistence::Shift() {
  List<std::string> ids, lines;
  Load(ids, lines);
  Delete(ids);
  for (int slot = 0; slot < ids.Count(); ++slot) SetItem(slot, ids[slot], lines[slot]);
  SetRange(0, ids.Count());
}

}  // namespace tresk::analytics
