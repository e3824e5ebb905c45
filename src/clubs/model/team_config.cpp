/*
 * Reads the club settings and decides which club features are switched off at this moment. The
 * decision is made anew on each call from the stored date text and the current time, so a feature
 * can go off during a run without the configuration being loaded again.
 */
#include "clubs/model/team_config.h"

#include "platform/base/date_time.h"

namespace tresk::clubs {
namespace {

// Text that does not parse gives no value, which both date checks below treat as not deactivated.
Optional<DateTime> Parsed(const std::string& text) {
  return DateTime::TryParse(text, DateStyle::None, Culture::Current());
}

}  // namespace

void DeactivatedBlocks::Fields(Archive& field) {
  field("startingDate", startingDate);
  field("general", general);
  field("divisionPage", divisionPage);
  field("notificationPage", notificationPage);
  field("bulletinBoard", bulletinBoard);
  field("promote", promote);
  field("join", join);
  field("chat", chat);
  field("match", match);
  field("chest", chest);
  field("edit", edit);
}

bool DeactivatedBlocks::StartingDate() const {
  const auto date = Parsed(startingDate);
  return date && date->Ticks() < DateTime::UtcNow().Ticks();
}

bool DeactivatedBlocks::BulletinPublish() const {
  const auto date = Parsed(startingDate);
  // The general switch is enough on its own. With a start at noon on Friday, publishing is off
  // after noon on Thursday, while BulletinBoard() turns true only after noon on Friday.
  return date && (general || bulletinBoard) &&
         date->AddDays(-1).Ticks() < DateTime::UtcNow().Ticks();
}

bool DeactivatedBlocks::IsDeactivate(TeamBlock block) const {
  switch (block) {
    case TeamBlock::General:
      return General();
    case TeamBlock::DivisionPage:
      return DivisionPage();
    case TeamBlock::NotificationPage:
      return NotificationPage();
    case TeamBlock::BulletinBoard:
      return BulletinBoard();
    case TeamBlock::BulletinPublish:
      return BulletinPublish();
    case TeamBlock::Promote:
      return PromoteTeamMember();
    case TeamBlock::Join:
      return JoinTeam();
    case TeamBlock::Chat:
      return ChatTeam();
    case TeamBlock::Chest:
      return ChestTeam();
    case TeamBlock::Edit:
      return EditSettings();
    case TeamBlock::Match:
      return Match();
  }
  // Reached only by a value outside the enumerators, since each of them has a case above.
  return false;
}

void TeamConfig::Fields(Archive& field) {
  ConfigObject::Fields(field);
  field("challengeExpiration", challengeExpiration);
  field("chatMessagesShowed", chatMessagesShowed);
  field("deactivatedBlocks", deactivatedBlocks);
}

}  // namespace tresk::clubs
