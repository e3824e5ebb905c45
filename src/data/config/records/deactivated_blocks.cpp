/*
 * Decides whether blocks of the league and friends features are out of service. A block is off
 * when a switch that covers it is set and the starting date has passed. IsDeactivate picks the
 * getter for an enum value; that getter combines the flags with StartingDate, which leads to
 * HasPassed.
 */
#include "data/config/records/deactivated_blocks.h"

#include "platform/base/date_time.h"

namespace tresk::data {
namespace {

// A date that cannot be parsed counts as not passed, so the blocks stay in service. Text without a
// zone is read as UTC, to match UtcNow.
bool HasPassed(const std::string& date) {
  const auto moment = DateTime::TryParse(date, DateStyle::AssumeUniversal);
  return moment && *moment < DateTime::UtcNow();
}

}  // namespace

void LeagueDeactivatedBlocks::Fields(Archive& field) {
  field("startingDate", startingDate);
  field("general", general);
}

bool LeagueDeactivatedBlocks::StartingDate() const { return HasPassed(startingDate); }

void FriendsDeactivatedBlocks::Fields(Archive& field) {
  field("startingDate", startingDate);
  field("general", general);
  field("newFriends", newFriends);
  field("chat", chat);
  field("treskoneChoice", treskoneChoice);
  field("matchTresk", matchTresk);
  field("matchTreskone", matchTreskone);
}

bool FriendsDeactivatedBlocks::StartingDate() const { return HasPassed(startingDate); }

bool FriendsDeactivatedBlocks::IsDeactivate(FriendsBlock block) const {
  switch (block) {
    case FriendsBlock::General:
      return General();
    case FriendsBlock::NewFriends:
      return NewFriends();
    case FriendsBlock::Chat:
      return ChatFriends();
    // The general switch does not reach this block; its own flag must be set.
    case FriendsBlock::TreskoneChoice:
      return TreskoneChoice();
    case FriendsBlock::MatchTresk:
      return MatchTresk();
    case FriendsBlock::MatchTreskone:
      return MatchTreskone();
  }
  return false;
}

}  // namespace tresk::data
