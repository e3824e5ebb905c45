/*
 * Holds the player's texts by key and replaces them all with each push.
 */
#include "data/services/userdata.h"

#include "platform/base/archive.h"

namespace tresk::data {

void Userdata::Fields(Archive& field) { field("values", values_); }

const std::string& Userdata::Require(std::string_view key) const {
  if (const auto* text = values_.Find(key)) return *text;
  throw KeyNotFoundError(Format("Cannot find userdata for type: {0}", key));
}

void UserdataService::Apply(const Json& content) {
  // Parsed before it is assigned, and in place before listeners are told.
  Userdata::operator=(FromJsonValue<Userdata>(content));
  UserdataUpdated.RaiseGuarded();
}

}  // namespace tresk::data
