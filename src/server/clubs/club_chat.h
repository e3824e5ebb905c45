#pragma once

#include <functional>
#include <string>

namespace tresk::server {

class Call;
class ServerBuilder;

/// What a member may post into the club's channel besides text: the announcement of a challenge
/// that the member has just created, the line of a donation that the member has just made, and
/// the card of the member's new request of an ingredient.
/// Each hook says whether the member has such a post owed and takes it, so that it goes in once;
/// the feature that keeps the challenges or the donations fills it. Without one, nothing is owed.
struct ClubChatPosts {
  std::function<bool(Call&, const std::string& clubId, const std::string& userId,
                     const std::string& creationDate)>
      takeChallenge;
  std::function<bool(Call&, const std::string& clubId, const std::string& userId)> takeDonation;
  /// The card of an ingredient request that the member has just made.
  std::function<bool(Call&, const std::string& clubId, const std::string& userId,
                     const std::string& requestId)>
      takeIngredientRequest;
};

/// The rule of the clubs' channels: members write "ChatTextMessage", and the posts above.
void InstallClubChat(ServerBuilder& server);

}  // namespace tresk::server
