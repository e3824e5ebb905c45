#pragma once

#include <cstdint>
#include <string>

#include "platform/base/archive.h"

namespace tresk::server {

/// What an account starts with. The user data also stands in for keys that an older account lacks,
/// so a feature adds its key here and every player has it.
struct NewPlayer {
  void Fields(Archive& field);
  void Validate() const;

  OrderedMap<std::string, int64_t> currencies;
  OrderedMap<std::string, std::string> userdata;
};

/// The experience that each level takes. Everybody starts at level 1, with none.
struct Levels {
  struct Level {
    int number = 1;
    int64_t from = 0;
    int64_t to = 0;
  };

  void Fields(Archive& field);
  void Validate() const;
  Level At(int64_t experience) const;

  /// From level 1 to 2, from 2 to 3, and so on. The last step repeats for ever.
  List<int64_t> steps;
};

}  // namespace tresk::server
