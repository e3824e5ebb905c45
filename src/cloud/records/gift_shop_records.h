#pragma once

#include <string>

#include "backend/records/server_call.h"

namespace tresk::cloud {

/// Asks the server to let the player buy a gift offer for a friend, or for the club when
/// `receiverId` is empty.
struct GiftShop_ApproveGift : backend::ServerCallData {
  void Fields(Archive& field);

  std::string receiverId;
  std::string shortcode;
  std::string message;
};

struct GiftShop_ApproveGiftResponse : backend::ServerCallResponse {
  void Fields(Archive& field);

  bool result = false;
  /// Why not, when `result` is false.
  int errorCode = 0;
};

}  // namespace tresk::cloud
