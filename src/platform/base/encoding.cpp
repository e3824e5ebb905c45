/*
 * Converts bytes to and from Base64, hexadecimal, URL and form escapes, and gzip. Both Base64
 * alphabets share one encoder and one decoder, which differ by the table passed in, and both gzip
 * directions share one loop over a zlib stream. Malformed Base64, hexadecimal and gzip input
 * throws FormatError, while the URL functions let stray percent signs stand.
 */
#include "platform/base/encoding.h"

#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <memory>

#include "platform/base/errors.h"
#include "platform/base/optional.h"
#include "platform/base/text.h"

namespace tresk {
namespace {

constexpr std::string_view kBase64 =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kBase64Url =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// In zlib, adding 16 to the window bits selects the gzip header and trailer instead of zlib's own.
constexpr int kGzipWindow = MAX_WBITS + 16;

/// The value of each symbol of an alphabet, by its byte; -1 for none.
using SymbolValues = std::array<int8_t, 256>;

constexpr SymbolValues ValuesOf(std::string_view alphabet) {
  SymbolValues values{};
  values.fill(-1);
  for (size_t i = 0; i < alphabet.size(); ++i) {
    // The cast to unsigned char keeps bytes above 127 from becoming negative indexes.
    values[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
  }
  return values;
}

constexpr SymbolValues kBase64Values = ValuesOf(kBase64);
constexpr SymbolValues kBase64UrlValues = ValuesOf(kBase64Url);

[[noreturn]] void ThrowNotBase64() { throw FormatError("The text is not valid Base64."); }

// Gathers bits in pending and emits a symbol for every six. Old high bits may stay or fall off the
// top, as the mask ignores them. The single byte 0x4D gives 19 and then its last two bits shifted
// up to 16, hence "TQ".
std::string EncodeUnpadded(std::string_view bytes, std::string_view alphabet) {
  std::string text;
  text.reserve((bytes.size() * 4 + 2) / 3);
  unsigned pending = 0;
  int bits = 0;
  for (const unsigned char byte : bytes) {
    pending = pending << 8 | byte;
    for (bits += 8; bits >= 6; bits -= 6) text += alphabet[pending >> (bits - 6) & 63];
  }
  if (bits > 0) text += alphabet[pending << (6 - bits) & 63];
  return text;
}

std::string Decode(std::string_view text, const SymbolValues& alphabet) {
  for (int i = 0; i < 2 && text.ends_with('='); ++i) text.remove_suffix(1);
  // One symbol left over carries six bits, too few for a byte. With two or three left, the spare
  // bits at the end are dropped.
  if (text.size() % 4 == 1) ThrowNotBase64();
  std::string bytes;
  bytes.reserve(text.size() * 3 / 4);
  unsigned pending = 0;
  int bits = 0;
  for (const char symbol : text) {
    const int value = alphabet[static_cast<unsigned char>(symbol)];
    if (value < 0) ThrowNotBase64();
    pending = pending << 6 | static_cast<unsigned>(value);
    for (bits += 6; bits >= 8; bits -= 8) bytes += static_cast<char>(pending >> (bits - 8));
  }
  return bytes;
}

/// The byte that the first two characters spell.
Optional<char> HexByte(std::string_view text) {
  unsigned char byte = 0;
  if (text.size() < 2) return {};
  // from_chars stops at the first character that is no digit, so the end pointer tells whether
  // both were read.
  if (std::from_chars(text.data(), text.data() + 2, byte, 16).ptr != text.data() + 2) return {};
  return static_cast<char>(byte);
}

using StreamCloser = std::unique_ptr<z_stream, int (*)(z_stream*)>;

/// Runs a deflating or inflating stream over all of `input`.
std::string Pump(z_stream& stream, int (*step)(z_stream*, int), int flush, std::string_view input,
                 std::size_t maxSize) {
  stream.next_in = reinterpret_cast<const Bytef*>(input.data());
  stream.avail_in = static_cast<uInt>(input.size());
  std::string output;
  char buffer[16 * 1024];
  for (int status = Z_OK; status != Z_STREAM_END;) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    status = step(&stream, flush);
    // Input that breaks off also ends here: once zlib can make no progress it returns Z_BUF_ERROR,
    // so the loop cannot run forever.
    if (status != Z_OK && status != Z_STREAM_END) throw FormatError("The gzip data is damaged.");
    output.append(buffer, sizeof buffer - stream.avail_out);
    // Checked after each buffer, so the output exceeds the limit by at most 16 KiB before this
    // throws.
    if (output.size() > maxSize) throw FormatError("The gzip data is too large.");
  }
  return output;
}

}  // namespace

std::string ToBase64(std::string_view bytes) {
  std::string text = EncodeUnpadded(bytes, kBase64);
  // The outer remainder turns 4 into 0 for a text that needs no padding.
  return text.append((4 - text.size() % 4) % 4, '=');
}

std::string FromBase64(std::string_view text) {
  std::string compact(text);
  std::erase_if(compact, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
  // Padding is required here, unlike in FromBase64Url, which takes texts with or without it.
  if (compact.size() % 4 != 0) ThrowNotBase64();
  return Decode(compact, kBase64Values);
}

std::string ToBase64Url(std::string_view bytes) { return EncodeUnpadded(bytes, kBase64Url); }
std::string FromBase64Url(std::string_view text) { return Decode(text, kBase64UrlValues); }

std::string ToHex(std::string_view bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text;
  for (const unsigned char byte : bytes) text += {kDigits[byte >> 4], kDigits[byte & 15]};
  return text;
}

std::string FromHex(std::string_view text) {
  std::string bytes;
  for (; !text.empty(); text.remove_prefix(2)) {
    const auto byte = HexByte(text);
    // An odd last digit ends here too, so two characters are there to remove after each pass.
    if (!byte) throw FormatError("The text is not hexadecimal.");
    bytes += *byte;
  }
  return bytes;
}

std::string UrlEscape(std::string_view text) {
  std::string escaped;
  for (const char& c : text) {
    // The URL alphabet of Base64 already holds the letters, digits, '-' and '_' that may stand
    // unescaped. Others are escaped byte by byte, so "é" in UTF-8 becomes "%C3%A9".
    const bool isPlain = kBase64Url.find(c) != kBase64Url.npos || c == '.' || c == '~';
    escaped += isPlain ? std::string(1, c) : "%" + ToUpper(ToHex({&c, 1}));
  }
  return escaped;
}

std::string UrlUnescape(std::string_view text) {
  std::string plain;
  while (!text.empty()) {
    const auto byte = text[0] == '%' ? HexByte(text.substr(1)) : std::nullopt;
    // A '%' without two hexadecimal digits after it is kept as it is, and one character is taken
    // instead of three.
    plain += byte.ValueOr(text[0]);
    text.remove_prefix(byte ? 3 : 1);
  }
  return plain;
}

// A plus in the text is "%2B" by now, so the new ones can only mean spaces.
std::string FormEscape(std::string_view text) { return Replace(UrlEscape(text), "%20", "+"); }
// The plus signs are replaced first; afterwards, a plus decoded from "%2B" would turn into a space
// as well.
std::string FormUnescape(std::string_view text) { return UrlUnescape(Replace(text, "+", " ")); }

std::string Gzip(std::string_view bytes) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY);
  // Frees the stream's state even when Pump throws.
  const StreamCloser closer(&stream, deflateEnd);
  // Z_FINISH tells zlib that the whole input is present, and npos sets no limit on the output.
  return Pump(stream, deflate, Z_FINISH, bytes, std::string::npos);
}

std::string Gunzip(std::string_view bytes, std::size_t maxSize) {
  z_stream stream{};
  inflateInit2(&stream, kGzipWindow);
  const StreamCloser closer(&stream, inflateEnd);
  return Pump(stream, inflate, Z_NO_FLUSH, bytes, maxSize);
}

}  // namespace tresk
