#pragma once

#include <string>

#include "chat/packs/chat_pack_config.h"
#include "match/rooms/chat_moves.h"

namespace tresk::chat {

/// The text part of a chat move at the table: one member, "content".
struct MatchChatMessage {
  void Fields(Archive& field) { field("content", content); }

  std::string content;
};

/// Writes the binary part of an element's move: version 1 as 16 bits, then the id as 32, both
/// little-endian.
class ChatSerializer {
 public:
  static constexpr int16_t version = 1;

  std::string Serialize(const ChatElement& element) const;
};

class IChatDeserializer {
 public:
  virtual ~IChatDeserializer() = default;
  /// Lower runs first.
  virtual int Priority() const = 0;
  virtual Ref<ChatElement> Deserialize(const TreskChatMove& move) = 0;
};

/// Reads the element that a move's binary part names, from this installation's packs.
class ChatDeserializer : public RefCounted, public IChatDeserializer {
 public:
  explicit ChatDeserializer(Ref<IChatPackLookup> config);

  int Priority() const override { return 1; }
  /// Empty for a move without one, of another version, too short, or of an unknown id.
  Ref<ChatElement> Deserialize(const TreskChatMove& move) override;

 private:
  Ref<IChatPackLookup> config_;
};

/// The text of a move's text part, its first letter in capitals; nothing when it is not such a
/// part or says nothing.
Optional<std::string> ReadMoveText(const std::string& text);

/// Two lines for a balloon: the first ends at a space near the 17th unit, and a long second one is
/// cut with "...".
std::string TrimMessage(const std::string& text);

}  // namespace tresk::chat
