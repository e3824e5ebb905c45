/*
 * Names the common fields of requests, and turns an answer's error text into a result or, for
 * callers that want one, an exception.
 */
#include "backend/records/server_call.h"

namespace tresk::backend {

void ServerCallData::Fields(Archive& field) {
  field("userId", userId);
  field("appVersion", appVersion);
  field("bundleID", bundleID);
}

void OperationResponse::Fields(Archive& field) { field("error", error); }

OperationResult OperationResponse::Result() const {
  if (error.empty()) return OperationResult::OK;
  // The spelling has to match exactly: "NotJoined" is found, while "notJoined" ends as
  // `GenericError`.
  const auto named = [this](OperationResult result) { return EnumName(result) == error; };
  return EnumValues<OperationResult>().Find(named).ValueOr(OperationResult::GenericError);
}

void OperationResponse::ThrowIfFailed() const {
  if (Result() != OperationResult::OK) throw OperationResultException(Result());
}

void ABTestVariantDefinition::Fields(Archive& field) {
  field("definition", definition);
  field("variant", variant);
}

}  // namespace tresk::backend
