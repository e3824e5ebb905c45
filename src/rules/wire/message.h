#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tresk::rules {

/// Writes the fields of one protocol-buffers message, in the order of the calls.
class MessageWriter {
 public:
  void Int(int field, int32_t value);
  void IntUnlessZero(int field, int32_t value) {
    if (value != 0) Int(field, value);
  }
  /// One key per element, never packed.
  template <class Values>
  void Ints(int field, const Values& values) {
    for (const int32_t value : values) Int(field, value);
  }
  void Message(int field, std::string_view message);

  std::string Finish() { return std::move(bytes_); }

 private:
  void Varint(uint64_t value);

  std::string bytes_;
};

/// Reads one protocol-buffers message field by field: after each `Next`, read the value or `Skip`
/// it. Truncated data and a value of another wire type raise a `FormatError`.
class MessageReader {
 public:
  explicit MessageReader(std::string_view bytes) : rest_(bytes) {}

  /// Moves to the next field and gives its number; 0 at the end.
  int Next();

  int32_t Int();
  bool Bool() { return Int() != 0; }
  /// One element, or a packed run of them.
  std::vector<int32_t> Ints();
  std::string_view Message();
  void Skip();

 private:
  uint64_t Varint();

  std::string_view rest_;
  uint32_t key_ = 0;
};

}  // namespace tresk::rules
