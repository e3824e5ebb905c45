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

/// The fixed table of the server's refusals. A code outside it, 0 included, has no row.
struct ClubsError {
  static const List<OperationError>& GetClubErrors();
  static Optional<OperationError> GetError(int code);

  void Fields(Archive& field) { field("errorCode", errorCode); }
  Optional<OperationError> Error() const { return GetError(errorCode); }

  int errorCode = 0;
};

}  // namespace tresk::clubs
