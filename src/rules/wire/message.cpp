/*
 * Reads and writes the protobuf wire format one field at a time. The writer appends a key and its
 * value to bytes_, while the reader eats rest_ from the front. Next must come before each read: it
 * stores the key that Int, Ints, Message and Skip go by, and each of these consumes the value,
 * leaving rest_ at the next key. Input that fails a check throws FormatError.
 */
#include "rules/wire/message.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include <array>
#include <utility>

#include "platform/base/errors.h"

namespace tresk::rules {
namespace {

using google::protobuf::io::CodedInputStream;
using google::protobuf::io::CodedOutputStream;
using Wire = google::protobuf::internal::WireFormatLite;

void Require(bool condition, const char* complaint) {
  if (!condition) throw FormatError(complaint);
}

void RequireType(uint32_t key, Wire::WireType type) {
  Require(Wire::GetTagWireType(key) == type, "A field has the wrong wire type");
}

CodedInputStream StreamOver(std::string_view bytes) {
  return CodedInputStream(reinterpret_cast<const uint8_t*>(bytes.data()),
                          static_cast<int>(bytes.size()));
}

}  // namespace

void MessageWriter::Int(int field, int32_t value) {
  Varint(Wire::MakeTag(field, Wire::WIRETYPE_VARINT));
  // Widening keeps the sign, as protobuf does for int32, so -1 takes ten bytes.
  Varint(static_cast<uint64_t>(int64_t{value}));
}

void MessageWriter::Message(int field, std::string_view message) {
  Varint(Wire::MakeTag(field, Wire::WIRETYPE_LENGTH_DELIMITED));
  Varint(message.size());
  bytes_ += message;
}

void MessageWriter::Varint(uint64_t value) {
  std::array<uint8_t, 10> buffer;
  bytes_.append(buffer.data(), CodedOutputStream::WriteVarint64ToArray(value, buffer.data()));
}

int MessageReader::Next() {
  if (rest_.empty()) return 0;
  const uint64_t key = Varint();
  key_ = static_cast<uint32_t>(key);
  const int field = Wire::GetTagFieldNumber(key_);
  // Rejecting field 0 leaves a result of 0 free to mean the end; the comparison rejects keys over
  // 32 bits.
  Require(key == key_ && field != 0, "A field has no valid number");
  return field;
}

int32_t MessageReader::Int() {
  RequireType(key_, Wire::WIRETYPE_VARINT);
  return static_cast<int32_t>(Varint());
}

std::vector<int32_t> MessageReader::Ints() {
  // A repeated field may come packed or with one value per key, so the caller must gather the
  // results of several calls.
  if (Wire::GetTagWireType(key_) != Wire::WIRETYPE_LENGTH_DELIMITED) return {Int()};
  std::vector<int32_t> values;
  for (MessageReader run(Message()); !run.rest_.empty();) {
    values.push_back(static_cast<int32_t>(run.Varint()));
  }
  return values;
}

std::string_view MessageReader::Message() {
  RequireType(key_, Wire::WIRETYPE_LENGTH_DELIMITED);
  const uint64_t length = Varint();
  Require(length <= rest_.size(), "The message is truncated");
  // With 8 bytes left and a length of 3, this returns the first 3 and leaves 5.
  return std::exchange(rest_, rest_.substr(length)).substr(0, length);
}

void MessageReader::Skip() {
  auto stream = StreamOver(rest_);
  Require(Wire::SkipField(&stream, key_), "An unknown field cannot be read");
  rest_ = rest_.substr(stream.CurrentPosition());
}

uint64_t MessageReader::Varint() {
  auto stream = StreamOver(rest_);
  uint64_t value = 0;
  Require(stream.ReadVarint64(&value), "The message is truncated");
  rest_ = rest_.substr(stream.CurrentPosition());
  return value;
}

}  // namespace tresk::rules
