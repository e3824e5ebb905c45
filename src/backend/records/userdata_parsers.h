#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/base/date_time.h"

namespace tresk::backend {

/// Turns the text that the server keeps for a piece of user data into a `T`, whatever the player's
/// language. Throws FormatError, or OverflowError, for a text that is none.
template <class T>
using IUserdataParser = T (*)(std::string_view toParse);

bool UserdataParserBoolean(std::string_view toParse);
DateTime UserdataParserDateTime(std::string_view toParse);
double UserdataParserDouble(std::string_view toParse);
float UserdataParserFloat(std::string_view toParse);
int UserdataParserInt(std::string_view toParse);
int64_t UserdataParserLong(std::string_view toParse);
std::string UserdataParserString(std::string_view toParse);

class UserdataParserRegistry {
 public:
  /// Null for a type that no parser serves.
  template <class T>
  static constexpr IUserdataParser<T> GetParser() {
    if constexpr (std::is_base_of_v<Entry<T>, Parsers>) {
      return static_cast<const Entry<T>&>(kParsers).parse;
    } else {
      return nullptr;
    }
  }

 private:
  template <class T>
  struct Entry {
    IUserdataParser<T> parse;
  };
  struct Parsers : Entry<bool>,
                   Entry<DateTime>,
                   Entry<double>,
                   Entry<float>,
                   Entry<int>,
                   Entry<int64_t>,
                   Entry<std::string> {};

  static constexpr Parsers kParsers = {{UserdataParserBoolean}, {UserdataParserDateTime},
                                       {UserdataParserDouble},  {UserdataParserFloat},
                                       {UserdataParserInt},     {UserdataParserLong},
                                       {UserdataParserString}};
};

}  // namespace tresk::backend
