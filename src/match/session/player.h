#pragma once

#include <string>
#include <string_view>

#include "platform/base/enum_names.h"
#include "platform/base/json.h"
#include "platform/base/ref.h"

namespace tresk::match {

/// Somebody who takes part in a match or a challenge.
class Participant : public RefCounted {
 public:
  Participant(std::string playerId, std::string name, Json customData = Json::Object());

  /// Whether both are the same player; two that are missing are.
  static bool ComparePlayerId(const Ref<Participant>& a, const Ref<Participant>& b);

  /// Null for a field that the custom data does not have.
  const Json& operator[](std::string_view field) const { return CustomData[field]; }
  std::string ToString() const;

  const std::string PlayerId;
  const std::string Name;
  /// An object: league, level, avatar and the like.
  const Json CustomData;
};

enum class PlayerStatus { Human, Bot };
TRESK_ENUM_NAMES(PlayerStatus, Human, Bot);

/// A seat of a running match. A bot plays it while its player is away.
class Player : public Participant {
 public:
  Player(std::string id, std::string name, int peerId, Json customData = Json::Object());

  virtual bool Paused() const = 0;
  virtual bool Connected() const = 0;
  PlayerStatus Status() const {
    return Connected() && !Paused() ? PlayerStatus::Human : PlayerStatus::Bot;
  }

  const int PeerId;
};

/// "key => value, key => value"
std::string DescribeCustomData(const Json& customData);

}  // namespace tresk::match
