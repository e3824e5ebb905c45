/*
 * Names the archive fields of a link's data and of the call that fetches it.
 */
#include "cloud/records/dynamic_link_data.h"

#include "data/prizes/extended_prize.h"

namespace tresk::cloud {

void DynamicLinkData::Fields(Archive& field) {
  field("url", url);
  field("titleKey", titleKey);
  field("infoKey", infoKey);
  field("targetPanel", targetPanel);
  field("reward", reward);
  field("alreadyRedeemed", alreadyRedeemed);
  field("hasRightAudience", hasRightAudience);
  field("prizes", prizes);
}

// `prizes` stays raw JSON in the record and is turned into prize objects at each call, so nothing
// is cached here.
List<Ref<data::IExtendedPrize>> DynamicLinkData::Prizes() const { return data::ReadPrizes(prizes); }

void GetDynamicLinkData::Fields(Archive& field) { field("url", url); }

void GetDynamicLinkData_Response::Fields(Archive& field) { field("data", data); }

}  // namespace tresk::cloud
