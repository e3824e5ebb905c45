#pragma once

#include <string>

namespace tresk {

class Archive;

/// One change to a player's statistics.
struct StatUpdate {
  static constexpr const char* kAdd = "Add";
  static constexpr const char* kPut = "Put";
  static constexpr const char* kMin = "Min";
  static constexpr const char* kMax = "Max";

  void Fields(Archive& field);

  std::string key;
  std::string operation;
  std::string value;
};

}  // namespace tresk
