/*
 * Turns stored text into typed values. The numeric parsers send the text through `PlainNumber`
 * before the general readers see it; the others use the text as it comes.
 */
#include "backend/records/userdata_parsers.h"

#include "platform/base/format.h"
#include "platform/base/numbers.h"

namespace tresk::backend {
namespace {

/// The general readers also take blanks and exponents, which user data never has.
std::string_view PlainNumber(std::string_view text) {
  // Looks at the characters, not at their order: "1e5" and " 7" are refused here, while "1-2" and
  // an empty text go on to the reader.
  if (text.find_first_not_of("+-.0123456789") == text.npos) return text;
  throw FormatError(Format("\"{0}\" is not a number", text));
}

}  // namespace

bool UserdataParserBoolean(std::string_view toParse) { return ParseBool(toParse); }
DateTime UserdataParserDateTime(std::string_view toParse) { return DateTime::Parse(toParse); }
double UserdataParserDouble(std::string_view toParse) { return ParseDouble(PlainNumber(toParse)); }
float UserdataParserFloat(std::string_view toParse) { return ParseFloat(PlainNumber(toParse)); }
int UserdataParserInt(std::string_view toParse) { return ParseInt(PlainNumber(toParse)); }
int64_t UserdataParserLong(std::string_view toParse) { return ParseInt64(PlainNumber(toParse)); }
std::string UserdataParserString(std::string_view toParse) { return std::string(toParse); }

}  // namespace tresk::backend
