/*
 * Turns chat elements into the bytes of a move and back, and prepares message text for display.
 * Deserialize reads the layout that Serialize writes, so the two must change together, along with
 * the version. Unusable input gives an empty result rather than an error.
 */
#include "chat/moves/chat_move_format.h"

#include <cstring>

#include "platform/base/log.h"
#include "platform/base/text.h"

namespace tresk::chat {

// Id 258 is 0x0102, so the bytes are 01 00 for the version and then 02 01 00 00. The casts to
// unsigned let a negative id survive the round trip.
std::string ChatSerializer::Serialize(const ChatElement& element) const {
  std::string bytes(6, '\0');
  const auto put = [&](int offset, uint32_t value, int size) {
    for (int index = 0; index < size; ++index) {
      bytes[offset + index] = static_cast<char>((value >> (8 * index)) & 0xFF);
    }
  };
  put(0, static_cast<uint16_t>(version), 2);
  put(2, static_cast<uint32_t>(element.Id()), 4);
  return bytes;
}

ChatDeserializer::ChatDeserializer(Ref<IChatPackLookup> config) : config_(std::move(config)) {
  // Tests the member, since the parameter has already been moved from.
  if (!config_) throw ArgumentNullError("config");
}

Ref<ChatElement> ChatDeserializer::Deserialize(const TreskChatMove& move) {
  LogInfo("deserializing chat move {0}", move.ToString());
  if (!move.Binary || move.Binary->empty()) return {};
  const std::string& bytes = *move.Binary;
  const auto byte = [&](int index) {
    // Goes through uint8_t first, as a signed char of 0x80 or more would otherwise spread its sign
    // over the higher bytes.
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[index]));
  };
  // A part too short for its fields names nothing: the peer that sent it is broken.
  if (bytes.size() < 2) return {};
  const auto readVersion = static_cast<int16_t>(byte(0) | byte(1) << 8);
  // Checked before the full length, so another version is logged even when its part is shorter
  // than six bytes.
  if (readVersion != ChatSerializer::version) {
    LogWarning("Unknown version {0}", readVersion);
    return {};
  }
  if (bytes.size() < 6) return {};
  const auto id = static_cast<int32_t>(byte(2) | byte(3) << 8 | byte(4) << 16 | byte(5) << 24);
  return config_->FindById(id);
}

Optional<std::string> ReadMoveText(const std::string& text) {
  const auto json = Json::TryParse(text);
  if (!json || !json->IsObject() || !(*json)["content"].IsString()) return {};
  const std::string content = (*json)["content"].AsString();
  if (content.empty()) return {};
  // Splits by code point, so a first letter of several bytes is capitalised whole.
  const std::u32string points = ToCodePoints(content);
  return ToUpper(ToUtf8(points.substr(0, 1))) + ToUtf8(points.substr(1));
}

std::string TrimMessage(const std::string& text) {
  const std::u16string units = ToUtf16(text);
  if (units.size() <= 16) return text;
  // Looks forward from index 17 first, then back from 16 to 2, and with no space there cuts after
  // 17 units. "see you tomorrowevening" has no space from 17 on, so it splits at 7 into "see you "
  // and "tomorrowevening".
  size_t split = units.find(u' ', 17);
  if (split == std::u16string::npos) {
    split = 16;
    for (size_t index = 16; index >= 2; --index) {
      if (units[index] == u' ') {
        split = index;
        break;
      }
    }
  }
  std::u16string first = units.substr(0, split + 1);
  std::u16string second = units.substr(split + 1);
  // A second line of 20 units or more becomes 17 units and three dots, so it never exceeds 20.
  if (second.size() >= 20) second = second.substr(0, 17) + u"...";
  return ToUtf8(first) + "\n" + ToUtf8(second);
}

}  // namespace tresk::chat
