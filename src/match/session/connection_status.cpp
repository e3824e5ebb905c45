/*
 * Keeps one up-or-down flag for each kind of connection, seeded on registration, updated by the
 * reporters' events and given out as log context.
 */
#include "match/session/connection_status.h"

namespace tresk::match {

void ConnectionStatusManager::Register(const Ref<IConnectionStatusReporter>& reporter) {
  // A repeated registration must not subscribe again.
  if (reporters_.Contains(reporter)) return;
  reporters_.Add(reporter);
  const auto type = reporter->Type();
  status_.Set(type, reporter->CurrentStatus());
  reporter->ConnectionStatusChanged.Subscribe(this, [this, type](bool connected) {
    status_.Set(type, connected);
    ConnectionStatusChanged.Raise({type, connected});
  });
}

void ConnectionStatusManager::Unregister(const Ref<IConnectionStatusReporter>& reporter) {
  if (!reporters_.Remove(reporter)) return;
  reporter->ConnectionStatusChanged.Unsubscribe(this);
  const auto type = reporter->Type();
  // Reporters of one kind share the entry, so it goes only with the last of them.
  if (!reporters_.Any([&](const auto& other) { return other->Type() == type; })) {
    status_.Remove(type);
  }
}

Json ConnectionStatusManager::GetContextData() const {
  auto data = Json::Object();
  for (const auto& [type, connected] : status_) data.Set(type, connected);
  return data;
}

}  // namespace tresk::match
