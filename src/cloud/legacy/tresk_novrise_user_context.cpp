/*
 * Runs the game's operations by name from the catalogue's descriptions. Invoke finds the
 * description, builds the request body from the named arguments, sends it through the handler for
 * the described records and lets the description turn the answer into the result. SyncUser is one
 * such operation with typed arguments.
 */
#include "cloud/legacy/tresk_novrise_user_context.h"

#include "cloud/legacy/novrise_catalogue.h"
#include "platform/base/log.h"

namespace tresk::cloud {
namespace {

Promise<Json> Withdrawn(std::string_view operation) {
  if (novrise::IsNotImplemented(operation)) throw NotImplementedError(std::string(operation));
  if (novrise::GivesNoPromise(operation)) return {};
  if (operation == "TreskAnimation_GetStoreData") return Promise<Json>::Rejected({});
  throw ArgumentError(Format("There is no operation {0}", operation), "operation");
}

// Logs and rethrows, so the caller still receives the failure.
Promise<NovriseResponse> LogFailure(Promise<NovriseResponse> answer) {
  try {
    co_return co_await answer;
  } catch (...) {
    LogException(ErrorPtr::Current());
    throw;
  }
}

}  // namespace

void NovriseResponse::Fields(Archive& field) {
  // Keeps the raw answer whole, because the catalogue's result functions pick what they need from
  // it.
  if (field.IsReading()) body = field.Input();
  field("UserDelta", UserDelta);
}

void NovriseQuery::Fields(Archive& field) {
  ServerCallData::Fields(field);
  // Writes the members beside the common fields, not nested under a "body" key.
  for (auto& [name, value] : body.EditMembers()) field(name, value);
}

Promise<Json> TreskNovriseUserContext::Invoke(std::string_view operation, const Json& arguments) {
  const novrise::Query* query = novrise::FindQuery(operation);
  if (!query) return Withdrawn(operation);

  const auto handler =
      Queries().Get<NovriseQuery, NovriseResponse>(query->request, query->response);
  NovriseQuery request;
  for (const auto& field : query->fields) request.body.Set(field.name, field.value(arguments));
  if (query->traits == novrise::Traits::Delta)
    request.DeltaBase.Emplace().UserDelta = CurrentUser();
  // Anonymous queries go out without the user id, bundle id and app version.
  if (query->traits != novrise::Traits::Anonymous) Fill(request);

  auto answer = handler->Handle(request);
  if (query->traits == novrise::Traits::LogsFailure) answer = LogFailure(answer);
  // The arguments are copied because this runs after Invoke may have returned; the query is only
  // pointed to, so the catalogue entry must outlive the answer.
  return answer.Then(kNoOwner, [query, arguments](const NovriseResponse& response) {
    return query->result(response.body, arguments);
  });
}

Promise<> TreskNovriseUserContext::SyncUser(const User& user, const TemporaryScoreData& scores) {
  return Invoke("SyncUser", Json::Object({{"awsUserId", user->AWSUserId},
                                          {"displayName", user->name},
                                          {"statistics", ToJsonValue(user->Statistics().Total)},
                                          {"scores", ToJsonValue(scores)}}));
}

}  // namespace tresk::cloud
