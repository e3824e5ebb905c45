#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Bytes are held in a std::string. The decoders throw FormatError for malformed input.
namespace tresk {

std::string ToBase64(std::string_view bytes);
std::string FromBase64(std::string_view text);
/// The unpadded form with '-' and '_' that tokens use.
std::string ToBase64Url(std::string_view bytes);
std::string FromBase64Url(std::string_view text);

std::string ToHex(std::string_view bytes);  // lower case
std::string FromHex(std::string_view text);

/// Percent-escapes everything but letters, digits and "-._~".
std::string UrlEscape(std::string_view text);
/// Leaves a '%' that starts no escape as it is.
std::string UrlUnescape(std::string_view text);
/// The same for form fields and queries, where '+' is a blank.
std::string FormEscape(std::string_view text);
std::string FormUnescape(std::string_view text);

std::string Gzip(std::string_view bytes);
/// Refuses data that grows beyond `maxSize`.
std::string Gunzip(std::string_view bytes, std::size_t maxSize = std::size_t{256} << 20);

}  // namespace tresk
