#pragma once

#include <string>

#include "platform/base/archive.h"

namespace tresk::data {

/// The kinds of account that a player can sign in with.
enum class KorvexAccountTypes { Unknown, Default, Device, Facebook, Apple, Gamesparks };
TRESK_ENUM_NAMES(KorvexAccountTypes, Unknown, Default, Device, Facebook, Apple, Gamesparks);

/// A player's ids in the social networks; empty where there is none.
struct ExternalIds {
  void Fields(Archive& field) {
    field("FB", FB);
    field("GP", GP);
    field("AP", AP);
  }

  std::string FB;
  std::string GP;
  std::string AP;
};

}  // namespace tresk::data
