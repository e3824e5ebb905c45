#pragma once

#include <cstdint>

#include "platform/base/list.h"

// The wars' member rankings share one row that is not a member: the bar between those who reached
// the prize's threshold and those who did not.
namespace tresk::club_wars {

/// The rank of the row that stands for the bar: below every player's.
inline constexpr int kBarRank = -99;

/// Whether a row is the bar's, whatever its exact rank.
template <class TRow>
bool IsBarRow(const TRow& row) {
  return row.rank < 0;
}

/// The rows with the bar's before the first below the threshold, or last.
template <class TRow>
List<TRow> WithBarRow(const List<TRow>& rows, int64_t threshold) {
  List<TRow> out;
  bool placed = false;
  TRow bar;
  bar.rank = kBarRank;
  for (const auto& row : rows) {
    if (!placed && row.score < threshold) {
      out.Add(bar);
      placed = true;
    }
    out.Add(row);
  }
  if (!placed) out.Add(bar);
  return out;
}

}  // namespace tresk::club_wars
