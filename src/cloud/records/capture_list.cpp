#include "cloud/records/capture_list.h"

#include "platform/base/archive.h"
#include "platform/base/format.h"

namespace tresk::cloud {

std::string CaptureList::Capture::ToString() const {
  std::string taken;
  for (const int id : capture) taken += Format("{0},", id);
  return Format("({0}) {1} -> [{2}]{3}", order, card, taken, isTresk ? " (tresk)" : "");
}

CaptureList::Capture CaptureList::AddCapture(Capture capture) {
  capture.order = order++;
  captures.Add(capture);
  return capture;
}

CaptureList::Capture CaptureList::AddCapture(int card, List<int> captured, bool isTresk) {
  return AddCapture({.card = card, .capture = std::move(captured), .isTresk = isTresk});
}

void CaptureList::Fields(Archive& field) {
  if (field.IsReading()) throw NotImplementedError("A capture list is only ever written");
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
