#pragma once

#include "platform/base/ref.h"

namespace tresk::match {

/// What kind of match is wanted. Each way of finding one derives its own.
struct MatchArgs : RefCounted {
  explicit MatchArgs(int numberOfPlayers) : NumberOfPlayers(numberOfPlayers) {}

  const int NumberOfPlayers;
};

}  // namespace tresk::match
