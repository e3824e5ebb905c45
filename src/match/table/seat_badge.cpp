/*
 * Gives a seat its name and a stock picture that depends only on the user id, so the same id keeps
 * its picture.
 */
#include "match/table/seat_badge.h"

#include "data/user/tresk_user.h"
#include "platform/base/format.h"

namespace tresk::match {

void SeatBadge::Fill(const data::TreskUser& user) {
  constexpr unsigned kStockPictures = 8;
  unsigned sum = 0;
  // An id "Ab" sums to 65 + 98 = 163, and 163 % 8 = 3 picks "ui/avatars/3".
  for (const unsigned char letter : user.UserId) sum += letter;
  userPic->SetSprite(Format("ui/avatars/{0}", sum % kStockPictures));
  userName->SetText(Text::Literal(data::TreskUser::FormatUserName(user.DisplayName())));
}

}  // namespace tresk::match
