/*
 * Numbers the captures of a hand as they are added, and stores them as one JSON object keyed by
 * the capturing card. The order is kept in each entry's "o", by which `Read` sorts them again.
 */
#include "cloud/records/capture_list.h"

#include "platform/base/archive.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"

namespace tresk::cloud {
namespace {

// Read back as the end of a match that is kept to be sent again.
CaptureList Read(const Json& compact) {
  CaptureList list;
  for (const auto& [card, entry] : compact.Members()) {
    // The writer leaves out "s" for an ordinary capture, so a missing one reads as false.
    list.captures.Add({.card = ParseInt(card),
                       .capture = FromJsonValue<List<int>>(entry["t"]),
                       .isTresk = entry["s"].IntOr(0) == 1,
                       .order = entry["o"].IntOr(0)});
  }
  list.captures.Sort([](const auto& a, const auto& b) { return a.order < b.order; });
  // Lets `AddCapture` go on after the stored ones: with 0, 1 and 2 read back, the next gets 3.
  list.order = list.captures.Count();
  return list;
}

}  // namespace

std::string CaptureList::Capture::ToString() const {
  std::string taken;
  // Each id brings its own comma, so the text looks like "(0) 12 -> [3,9,] (tresk)".
  for (const int id : capture) taken += Format("{0},", id);
  return Format("({0}) {1} -> [{2}]{3}", order, card, taken, isTresk ? " (tresk)" : "");
}

CaptureList::Capture CaptureList::AddCapture(Capture capture) {
  // Replaces any order the caller gave; the returned copy carries the new one.
  capture.order = order++;
  captures.Add(capture);
  return capture;
}

CaptureList::Capture CaptureList::AddCapture(int card, List<int> captured, bool isTresk) {
  return AddCapture({.card = card, .capture = std::move(captured), .isTresk = isTresk});
}

void CaptureList::Fields(Archive& field) {
  if (field.IsReading()) {
    Json compact;
    field.Whole(compact);
    *this = Read(compact);
    return;
  }
  Json compact = Json::Object();
  for (const Capture& capture : captures) {
    Json entry = Json::Object({{"o", capture.order}, {"t", ToJsonValue(capture.capture)}});
    if (capture.isTresk) entry.Set("s", 1);
    compact.Set(ToText(capture.card), entry);
  }
  field.Whole(compact);
}

void GameCaptures::Fields(Archive& field) { field("captures", captures); }

}  // namespace tresk::cloud
