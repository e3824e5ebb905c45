#pragma once

#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"

namespace tresk::data {
class TreskUser;
}

namespace tresk::match {

/// The picture and the name of whoever sits at a seat.
// TODO(social): show a UserInfoPanel here, with its level, downloaded picture and profile popup.
class SeatBadge : public Component {
 public:
  void Fill(const data::TreskUser& user);

  Handle<Image> userPic;
  Handle<Text> userName;
};

}  // namespace tresk::match
