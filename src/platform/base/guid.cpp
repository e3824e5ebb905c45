#include "platform/base/guid.h"

#include <algorithm>

#include "platform/base/encoding.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/random.h"
#include "platform/base/text.h"

namespace tresk {

Guid Guid::NewGuid() {
  Random& random = Random::Shared();
  const std::uint64_t high = random.NextBits();
  return FromRandomBits(high, random.NextBits());
}

Guid Guid::FromRandomBits(std::uint64_t high, std::uint64_t low) {
  Guid guid;
  for (int i = 0; i < 8; ++i) {
    guid.bytes_[7 - i] = static_cast<std::uint8_t>(high >> 8 * i);
    guid.bytes_[15 - i] = static_cast<std::uint8_t>(low >> 8 * i);
  }
  guid.bytes_[6] = (guid.bytes_[6] & 0x0F) | 0x40;  // the version
  guid.bytes_[8] = (guid.bytes_[8] & 0x3F) | 0x80;  // the variant
  return guid;
}

Optional<Guid> Guid::TryParse(std::string_view text) {
  const std::string written = ToLower(Trim(text));
  const std::string hex = Replace(Trim(written, "{}"), "-", "");
  if (hex.size() != 32 || hex.find_first_not_of("0123456789abcdef") != hex.npos) return {};
  Guid guid;
  std::ranges::copy(FromHex(hex), guid.bytes_.begin());
  for (const std::string_view format : {"D", "N", "B"}) {
    if (guid.ToString(format) == written) return guid;
  }
  return {};
}

Guid Guid::Parse(std::string_view text) {
  if (const auto guid = TryParse(text)) return *guid;
  throw FormatError(Format("'{0}' is not a GUID.", text));
}

std::string Guid::ToString(std::string_view format, const Culture&) const {
  std::string text = ToHex({reinterpret_cast<const char*>(bytes_.data()), bytes_.size()});
  const std::string letter = ToUpper(format);
  if (letter == "N") return text;
  for (const int position : {20, 16, 12, 8}) text.insert(position, "-");
  if (letter == "B") return "{" + text + "}";
  if (letter.empty() || letter == "D") return text;
  throw FormatError(Format("\"{0}\" is not a GUID format.", format));
}

}  // namespace tresk
