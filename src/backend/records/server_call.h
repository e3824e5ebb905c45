#pragma once

#include <string>

#include "platform/base/archive.h"
#include "platform/base/format.h"
#include "platform/base/type_name.h"

namespace tresk::backend {

/// The request or the answer of a call that has none; in JSON, an empty object.
struct Nothing {
  void Fields(Archive&) {}
};

/// The base of request records. Nothing fills its fields: the server knows the caller by the token.
struct ServerCallData {
  void Fields(Archive& field);

  std::string userId;
  std::string appVersion;
  std::string bundleID;
};

/// The base of answer records.
struct ServerCallResponse {
  void Fields(Archive&) {}
};

/// A request or an answer for the log: "[Type: indented JSON]".
template <class T>
  requires std::derived_from<T, ServerCallData> || std::derived_from<T, ServerCallResponse>
std::string ToString(const T& record) {
  return Format("[{0}: {1}]", FullTypeName(typeid(T)),
                ToJsonValue(record, JsonMode::Fields).ToIndentedString());
}

enum class OperationResult {
  OK,
  InvalidEvent,
  NotEnoughCurrency,
  MissingVirtualGood,
  AlreadyJoined,
  NotJoined,
  OutsideWindow,
  ReachedMaxMatches,
  InvalidTable,
  AlreadyRedeemed,
  NoScores,
  NoPrizesAvailable,
  GenericError,
};
TRESK_ENUM_NAMES(OperationResult, OK, InvalidEvent, NotEnoughCurrency, MissingVirtualGood,
                 AlreadyJoined, NotJoined, OutsideWindow, ReachedMaxMatches, InvalidTable,
                 AlreadyRedeemed, NoScores, NoPrizesAvailable, GenericError);

/// An answer that may report, by name, why the operation was not done.
struct OperationResponse : ServerCallResponse {
  void Fields(Archive& field);

  /// An error that this client does not know is a `GenericError`.
  OperationResult Result() const;
  /// Throws OperationResultException unless the result is `OK`.
  void ThrowIfFailed() const;

  std::string error;
};

class OperationResultException : public Error {
 public:
  explicit OperationResultException(OperationResult result) : result(result) {}

  OperationResult result;
};

/// The side of one experiment that a player is on.
struct ABTestVariantDefinition {
  void Fields(Archive& field);

  std::string Hash() const { return Format("{0} {1}", definition, variant); }
  std::string ToString() const { return Format("[ABTest: {0} -> {1}]", definition, variant); }

  std::string definition;
  std::string variant;
};

}  // namespace tresk::backend
