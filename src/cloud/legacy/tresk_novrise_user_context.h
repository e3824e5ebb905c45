#pragma once

#include <string>
#include <string_view>

#include "cloud/legacy/temporary_score_data.h"
#include "cloud/legacy/user_context.h"

namespace tresk::cloud {

/// Any answer to a query of the catalogue.
struct NovriseResponse : backend::ServerCallResponse {
  void Fields(Archive& field);

  Json body;
  Ref<data::TreskUser> UserDelta;
};

/// Any query of the catalogue; the resolver tells them apart by the names of their records.
struct NovriseQuery : backend::ServerCallData, IDeltaQuery<NovriseResponse> {
  void Fields(Archive& field);

  Json body = Json::Object();
};

/// The game's own operations on the previous backend, which novrise_catalogue.cpp lists.
class TreskNovriseUserContext final : public UserContext {
 public:
  using UserContext::UserContext;

  /// Runs an operation with its arguments by name:
  /// `Invoke("Ticket_GetPrizes", Json::Object({{"ticketType", "game"}}))`. One that was withdrawn
  /// throws NotImplementedError or gives an empty promise; an unknown one throws ArgumentError.
  Promise<Json> Invoke(std::string_view operation, const Json& arguments = Json::Object());
  /// Hands over what the older edition knew of a player.
  Promise<> SyncUser(const User& user, const TemporaryScoreData& scores);

  List<Json> UnifiedSpecialEvents;
  std::string LastAccessUserId;
};

}  // namespace tresk::cloud
