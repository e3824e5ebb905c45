/*
 * Turns JSON text into a `Json` tree by letting Boost.JSON's event parser drive a handler that
 * stacks keys and values. Both public entry points share one reading routine, which takes the
 * whole text in a single call and reports failure through an error code. One entry point turns
 * that code into an exception, the other into an absent value.
 */
#include <boost/json/basic_parser_impl.hpp>
#include <cmath>
#include <vector>

#include "platform/base/format.h"
#include "platform/base/json.h"
#include "platform/base/numbers.h"

namespace tresk {
namespace {

using Failure = boost::json::error_code;
using Piece = boost::json::string_view;

/// Builds a `Json` from the parser's events. Keys and finished values wait on one stack until their
/// array or object ends.
class Builder {
 public:
  // Converted to `size_t`, -1 is the largest value, so only nesting is limited, through
  // `max_depth`.
  static constexpr std::size_t max_array_size = -1;
  static constexpr std::size_t max_object_size = -1;
  static constexpr std::size_t max_string_size = -1;
  static constexpr std::size_t max_key_size = -1;

  // Needs a parse that succeeded: the stack then holds just the root value.
  Json TakeResult() { return std::move(stack_.back()); }

  bool on_document_begin(Failure&) { return true; }
  bool on_document_end(Failure&) { return true; }
  bool on_array_begin(Failure&) { return true; }
  bool on_object_begin(Failure&) { return true; }
  bool on_comment_part(Piece, Failure&) { return true; }
  bool on_comment(Piece, Failure&) { return true; }

  bool on_key_part(Piece piece, std::size_t, Failure&) { return Collect(piece); }
  bool on_string_part(Piece piece, std::size_t, Failure&) { return Collect(piece); }
  bool on_number_part(Piece piece, Failure&) { return Collect(piece); }

  bool on_null(Failure&) { return Push(nullptr); }
  bool on_bool(bool value, Failure&) { return Push(value); }
  bool on_int64(std::int64_t value, Piece, Failure&) { return Push(value); }
  // Only values above the signed 64-bit range arrive here, so they become floats and may lose low
  // digits.
  bool on_uint64(std::uint64_t value, Piece, Failure&) { return Push(static_cast<double>(value)); }
  bool on_key(Piece piece, std::size_t, Failure&) {
    return Collect(piece) && Push(std::move(text_));
  }
  bool on_string(Piece piece, std::size_t size, Failure& failure) {
    return on_key(piece, size, failure);
  }

  // The parser's own value can be off in the last digit.
  bool on_double(double roughValue, Piece piece, Failure& failure) {
    Collect(piece);
    const double value = TryParseDouble(text_).ValueOr(roughValue);
    // An infinite result, as from 1e400, fails the parse instead of being stored.
    if (std::isfinite(value)) return Push(value);
    failure = boost::json::error::exponent_overflow;
    return false;
  }

  bool on_array_end(std::size_t count, Failure&) {
    Json array = Json::Array();
    // The newest `count` values are the items: in `[1,[2,3]]` the inner end takes 2 and 3 and
    // leaves 1.
    const auto first = stack_.end() - count;
    for (auto item = first; item != stack_.end(); ++item) array.Add(std::move(*item));
    stack_.erase(first, stack_.end());
    return Push(std::move(array));
  }

  bool on_object_end(std::size_t count, Failure&) {
    Json object = Json::Object();
    // Keys and values alternate, so `{"a":1,"b":2}` has a count of 2 but takes four entries.
    const auto first = stack_.end() - 2 * count;
    for (auto key = first; key != stack_.end(); key += 2) {
      object.Set(key->AsString(), std::move(key[1]));
    }
    stack_.erase(first, stack_.end());
    return Push(std::move(object));
  }

 private:
  bool Collect(Piece piece) {
    text_.append(piece.data(), piece.size());
    return true;
  }

  bool Push(Json value) {
    stack_.push_back(std::move(value));
    // Integers leave their collected digits unused, which would otherwise run into the next key or
    // string.
    text_.clear();
    return true;
  }

  std::vector<Json> stack_;
  std::string text_;
};

/// On a failure, `line` is where the parser stopped.
Optional<Json> Read(std::string_view text, Failure& failure, std::ptrdiff_t& line) {
  constexpr std::string_view kByteOrderMark = "\uFEFF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  boost::json::parse_options options;
  options.max_depth = Json::kMaxDepth;
  boost::json::basic_parser<Builder> parser(options);
  // `false` says that no more text follows, so a truncated document is an error.
  const std::size_t used = parser.write_some(false, text.data(), text.size(), failure);
  if (!failure && used < text.size()) failure = boost::json::error::extra_data;
  if (!failure) return parser.handler().TakeResult();
  line = 1 + std::ranges::count(text.substr(0, used), '\n');
  return {};
}

}  // namespace

Json Json::Parse(std::string_view text) {
  Failure failure;
  std::ptrdiff_t line = 0;
  if (auto json = Read(text, failure, line)) return std::move(*json);
  throw JsonError(Format("Malformed JSON: {0} in line {1}.", failure.message(), line));
}

Optional<Json> Json::TryParse(std::string_view text) {
  Failure failure;
  std::ptrdiff_t line = 0;
  return Read(text, failure, line);
}

}  // namespace tresk
