#pragma once

#include <cstdint>
#include <string>

#include "data/services/quick_notification.h"
#include "data/user/tresk_user.h"
#include "platform/base/json.h"

namespace tresk::cloud {

struct KorvexOpenappRequest {
  void Fields(Archive& field);

  std::string language;
  std::string appVersion;
  std::string acquisitionChannel;
  std::string acquisitionCampaign;
  std::string timezone;
  std::string country;
  std::string deviceId;
  std::string devicePlatform;
  std::string deviceModel;
};

/// The first answer of a run. The parts that belong to a feature stay JSON, for it to read.
struct KorvexOpenappResponse {
  void Fields(Archive& field);

  bool confirm = false;
  Ref<data::TreskUser> user;
  std::string version;
  std::string versionCheck;
  List<Json> unifiedSpecialEvents;
  List<int64_t> emojiDeck;
  List<data::QuickNotification> notificationsHooks;
  Json club;
  List<data::KorvexExperimentsData> variants;
  /// Names with commas between them.
  Optional<std::string> audiences;
  Json userBan;
  /// The game's section of the ladder of milestones served now (`MilestonesConfig`).
  Json milestones;
  /// The account with a social link that last played on this device, for a guest who is not it.
  std::string lastAccessUserId;
  /// "Facebook" or "Apple": how that account signs in.
  std::string lastAccessNetwork;
};

}  // namespace tresk::cloud
