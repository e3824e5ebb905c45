/*
 * Two participants count as the same by id alone, so name and custom data may differ between them.
 */
#include "match/session/player.h"

#include <utility>

#include "platform/base/format.h"

namespace tresk::match {

Participant::Participant(std::string playerId, std::string name, Json customData)
    : PlayerId(std::move(playerId)), Name(std::move(name)), CustomData(std::move(customData)) {}

bool Participant::ComparePlayerId(const Ref<Participant>& a, const Ref<Participant>& b) {
  // Ids are read only when both refs are set; one present and one missing gives false.
  return a && b ? a->PlayerId == b->PlayerId : !a && !b;
}

std::string Participant::ToString() const {
  return Format("[Participant: {0}, Name={1}, CustomData={2}]", PlayerId, Name,
                DescribeCustomData(CustomData));
}

Player::Player(std::string id, std::string name, int peerId, Json customData)
    : Participant(std::move(id), std::move(name), std::move(customData)), PeerId(peerId) {}

std::string DescribeCustomData(const Json& customData) {
  List<std::string> entries;
  for (const auto& [key, value] : customData.Members()) {
    // Text goes in as it stands, and a value of another kind falls back to its JSON form, so a
    // level of 3 reads "level => 3".
    entries.Add(Format("{0} => {1}", key, value.StringOr(value.ToString())));
  }
  return Join(", ", entries);
}

}  // namespace tresk::match
