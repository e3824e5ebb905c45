#pragma once

#include <string>

#include "data/config/config_object.h"

namespace tresk::clubs {

/// Switches that take club features out of service from a date on. Publishing on the bulletin
/// board stops a day before the board itself.
class DeactivatedBlocks {
 public:
  enum class TeamBlock {
    General,
    DivisionPage,
    NotificationPage,
    BulletinBoard,
    BulletinPublish,
    Promote,
    Join,
    Chat,
    Chest,
    Edit,
    Match,
  };

  void Fields(Archive& field);

  /// Whether the date has passed; text that is no date never passes.
  bool StartingDate() const;
  bool General() const { return StartingDate() && general; }
  bool DivisionPage() const { return Switched(divisionPage); }
  bool NotificationPage() const { return Switched(notificationPage); }
  bool BulletinBoard() const { return Switched(bulletinBoard); }
  bool BulletinPublish() const;
  bool PromoteTeamMember() const { return Switched(promote); }
  bool JoinTeam() const { return Switched(join); }
  bool ChatTeam() const { return Switched(chat); }
  bool ChestTeam() const { return Switched(chest); }
  bool EditSettings() const { return Switched(edit); }
  bool Match() const { return Switched(match); }
  bool IsDeactivate(TeamBlock block) const;

  std::string startingDate;
  bool general = false;
  bool divisionPage = false;
  bool notificationPage = false;
  bool bulletinBoard = false;
  bool promote = false;
  bool join = false;
  bool chat = false;
  bool match = false;
  bool chest = false;
  bool edit = false;

 private:
  bool Switched(bool own) const { return StartingDate() && (own || general); }
};

/// The clubs' screens, "treskClubs" of the configuration.
class TeamConfig : public data::ConfigObject {
 public:
  static constexpr data::ConfigTypeAttribute kConfigType{"treskClubs"};
  void Fields(Archive& field) override;

  int ChatMessagesShowed() const { return chatMessagesShowed == 0 ? 10 : chatMessagesShowed; }

  int challengeExpiration = 0;
  int chatMessagesShowed = 0;
  Optional<DeactivatedBlocks> deactivatedBlocks;
};

}  // namespace tresk::clubs
