#pragma once

#include <string>

#include "platform/base/archive.h"

namespace tresk::clubs {

/// One way the server refuses a club change: its name, code, English text and text key.
struct OperationError {
  std::string id;
  int code = 0;
  std::string message;
  std::string traslationKey;
};

/// The row of `code` in a table of refusals, or none.
Optional<OperationError> FindError(const List<OperationError>& table, int code);

/// How every change of the clubs' and the donations' services answers: a refusal is
/// `operationCompleted` false with its code.
struct OperationOutcome {
  void Fields(Archive& field);
  bool OperationCompleted() const { return operationCompleted; }

  bool operationCompleted = false;
  int errorCode = 0;
  std::string errorMessage;
};

/// The fixed table of the server's refusals. A code outside it, 0 included, has no row.
struct ClubsError {
  static const List<OperationError>& GetClubErrors();
  static Optional<OperationError> GetError(int code);

  void Fields(Archive& field) { field("errorCode", errorCode); }
  Optional<OperationError> Error() const { return GetError(errorCode); }

  int errorCode = 0;
};

/// What a toast says: the text of a key, or the fallback where the language has none.
struct ToastText {
  std::string key;
  std::string fallback;
};

/// The toast for a refused join, by the refusal's name. Any other refusal, the generic one
/// included, says only that the player cannot join.
ToastText JoinRefusal(const std::string& id);
/// The toasts of a club that cannot be joined, and of a player who has a club already.
ToastText CannotJoin();
ToastText AlreadyInTeam();

}  // namespace tresk::clubs
