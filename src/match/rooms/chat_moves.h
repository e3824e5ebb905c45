#pragma once

#include <string>

#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/optional.h"

namespace tresk::chat {

/// A chat message of a match, as the room hands it to the views.
struct TreskChatMove {
  std::string ToString() const {
    return Format("[TreskChatMove: SenderID={0}, Text={1}, Binary={2}, Name={3}]", SenderID, Text,
                  Binary ? ToBase64(*Binary) : "(null)", Name);
  }

  /// In the order of the match.
  int SenderID = 0;
  std::string Text;
  Optional<std::string> Binary;
  std::string Name;
};

}  // namespace tresk::chat
