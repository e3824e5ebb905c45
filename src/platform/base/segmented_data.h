#pragma once

#include "platform/base/archive.h"

namespace tresk {

/// One entry of a configured value that differs by the player's league.
template <class T>
struct SegmentedData {
  static constexpr int kEveryLeague = -1;

  void Fields(Archive& field) {
    field("league", league);
    field("data", data);
  }

  int league = 0;
  T data = T();
};

/// The league's own entry, else the one for every league, else the default.
template <class T>
T GetData(const List<SegmentedData<T>>& segments, int league,
          std::type_identity_t<T> defaultValue = T()) {
  for (const int wanted : {league, SegmentedData<T>::kEveryLeague}) {
    for (const auto& segment : segments) {
      if (segment.league == wanted) return segment.data;
    }
  }
  return defaultValue;
}

}  // namespace tresk
