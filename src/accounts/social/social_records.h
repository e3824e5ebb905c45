#pragma once

#include <string>

#include "platform/base/archive.h"

namespace tresk::accounts {

/// A player as a social network knows them. The sign-in fills the id, the name and the picture.
struct BaseSocialUser {
  void Fields(Archive& field) {
    field("userId", userId);
    field("userName", userName);
    field("userPicUrl", userPicUrl);
    field("userEmail", userEmail);
    field("userGender", userGender);
    field("userBirthday", userBirthday);
  }

  std::string userId;
  std::string userName;
  std::string userPicUrl;
  std::string userEmail;
  std::string userGender;
  std::string userBirthday;
};

}  // namespace tresk::accounts
