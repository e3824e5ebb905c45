/*
 * Decides which messages a member may post to a club's channel. Admit is installed as the chat
 * groups' `admit` check: plain text passes untouched, while other posts must be a JSON object
 * about the sender and match one that the member is owed. The ClubChatPosts hooks are looked up at
 * each post, so the features that fill them may be installed before or after this.
 */
#include "server/clubs/club_chat.h"

#include "platform/base/json.h"
#include "server/chat/chat.h"
#include "server/core/server_builder.h"

namespace tresk::server {
namespace {

/// The refusal, or "" when the member may post it.
std::string Admit(Call& call, const std::string& clubId, const std::string& messageType,
                  std::string& content) {
  if (messageType == "ChatTextMessage") return {};
  auto posted = Json::TryParse(content);
  if (!posted || !posted->IsObject()) return "The post is not the sender's";
  Json& special = *posted;
  // A post speaks of its sender and no one else, by the name that the club sees.
  if (special["toUserId"].StringOr("") != call.UserId()) return "The post is not the sender's";
  // Replaces whatever name the client sent; `content` then carries the rewritten post back to the
  // caller.
  special.Set("toUsername", SenderName(call, call.UserId()));
  content = special.ToString();
  const auto kind = special["systemMessageType"].StringOr("");
  const auto& posts = call.Use<ClubChatPosts>();
  if (messageType == "MATCH_REQUEST" && kind == "MATCH_REQUEST") {
    const auto creationDate = special["challenge"]["creationDate"].StringOr("");
    // The hook comes last because it uses up the owed post: announcing the same creation date
    // twice is refused the second time.
    if (!creationDate.empty() && posts.takeChallenge &&
        posts.takeChallenge(call, clubId, call.UserId(), creationDate)) {
      return {};
    }
    return "No such challenge of the sender's";
  }
  if (messageType == "ClubSystemMessage" && kind == "CLUB_DONATION") {
    if (posts.takeDonation && posts.takeDonation(call, clubId, call.UserId())) return {};
    return "No donation of the sender's to tell";
  }
  if (messageType == "FOOD_TRUCK_INGREDIENT_REQUEST" && kind == "FOOD_TRUCK_INGREDIENT_REQUEST") {
    const auto requestId = special["foodTruckResourceRequestId"].StringOr("");
    if (!requestId.empty() && posts.takeIngredientRequest &&
        posts.takeIngredientRequest(call, clubId, call.UserId(), requestId)) {
      return {};
    }
    return "No such request of the sender's";
  }
  return "Only the server writes that message";
}

}  // namespace

void InstallClubChat(ServerBuilder& server) { server.Use<ChatGroups>().admit = Admit; }

}  // namespace tresk::server
