#include "platform/base/archive.h"

#include <cmath>

#include "platform/base/date_time.h"
#include "platform/base/decimal.h"
#include "platform/base/format.h"
#include "platform/base/guid.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace tresk {
namespace {

// A record that can hold one of its own kind would otherwise be written empty without end.
constexpr int kMaxInventedDepth = 4;

/// What a text, number or bool says, as text.
Optional<std::string> TextOf(const Json& json) {
  if (json.IsString()) return json.AsString();
  if (json.IsArray() || json.IsObject()) return {};
  return json.ToString();
}

Optional<double> RealOf(const Json& json) {
  if (json.IsNumber()) return json.AsDouble();
  return TryParseDouble(json.StringOr(""));
}

Optional<std::int64_t> IntegerOf(const Json& json, const EnumTable& names) {
  if (json.IsInteger()) return json.AsInt64();
  if (json.IsString()) {
    if (const auto named = names.FindName(json.AsString(), LetterCase::Ignore)) return named;
    return TryParseInt64(json.AsString());
  }
  if (!json.IsFloat() || !(std::abs(json.AsDouble()) < 0x1p63)) return {};
  return RoundToInt64(json.AsDouble());
}

Optional<bool> BoolOf(const Json& json) {
  if (json.IsBool()) return json.AsBool();
  if (json.IsNumber()) return json.AsDouble() != 0;
  return TryParseBool(json.StringOr(""));
}

const Json* FindMember(const Json& object, std::string_view name, JsonMode mode) {
  const Json* exact = object.Find(name);
  if (exact || mode == JsonMode::Fields) return exact;
  for (const auto& [key, value] : object.Members()) {
    if (key.size() == name.size() && EqualsIgnoreCase(key, name)) return &value;
  }
  return nullptr;
}

}  // namespace

Archive::Archive(const Archive& parent, std::string_view name, int index)
    : parent_(&parent),
      name_(name),
      index_(index),
      depth_(parent.depth_ + 1),
      inventedDepth_(parent.inventedDepth_),
      mode_(parent.mode_),
      style_(parent.style_ == Style::ByName ? Style::ByName : Style::Usual),
      isNew_(parent.isNew_) {
  if (depth_ > Json::kMaxDepth) {
    throw JsonError(Format("The records nest too deeply, or in a circle, at '{0}'.", Path()));
  }
}

Json Archive::Write(Binding binding, JsonMode mode) {
  Json json;
  Archive root;
  root.output_ = &json;
  root.mode_ = mode;
  binding.transfer(root, binding.value);
  return json;
}

void Archive::Read(const Json& json, Binding binding, JsonMode mode, bool isNew) {
  Archive root;
  root.input_ = &json;
  root.mode_ = mode;
  root.isNew_ = isNew;
  binding.transfer(root, binding.value);
}

const Json& Archive::Input() const {
  static const Json none;
  return input_ ? *input_ : none;
}

template <class T>
T Archive::Expect(Optional<T> value, std::string_view expected) const {
  if (!value) Fail(expected);
  return std::move(*value);
}

void Archive::Transfer(bool& value) {
  if (IsWriting()) *output_ = value;
  if (HasInput()) value = Expect(BoolOf(*input_), "a bool");
}

void Archive::Transfer(float& value) {
  if (IsWriting()) *output_ = value;
  if (HasInput()) value = static_cast<float>(Expect(RealOf(*input_), "a number"));
}

void Archive::Transfer(double& value) {
  if (IsWriting()) *output_ = value;
  if (HasInput()) value = Expect(RealOf(*input_), "a number");
}

void Archive::Transfer(std::string& value) {
  if (IsWriting()) {
    *output_ = value;
  } else if (HasInput()) {
    value = Expect(TextOf(*input_), "a text");
  } else if (IsNullInput() || (FillsMissing() && mode_ == JsonMode::Graph)) {
    value.clear();
  }
}

void Archive::Transfer(DateTime& value) {
  if (IsWriting()) *output_ = value.ToString("yyyy-MM-ddTHH:mm:ss.FFFFFFFK");
  if (!HasInput()) return;
  value = Expect(DateTime::TryParse(input_->StringOr(""), DateStyle::RoundtripKind), "a date");
}

void Archive::Transfer(TimeSpan& value) {
  if (IsWriting()) *output_ = value.ToString();
  if (HasInput()) value = Expect(TimeSpan::TryParse(input_->StringOr("")), "a time span");
}

void Archive::Transfer(Guid& value) {
  if (IsWriting()) *output_ = value.ToString();
  if (HasInput()) value = Expect(Guid::TryParse(input_->StringOr("")), "a GUID");
}

void Archive::Transfer(Decimal& value) {
  if (IsWriting()) *output_ = Json::Parse(value.ToString());
  if (!HasInput()) return;
  const std::string text =
      input_->IsFloat() ? ToText(input_->AsDouble(), "F15") : TextOf(*input_).ValueOr("");
  value = Expect(Decimal::TryParse(text), "a decimal number");
}

void Archive::Transfer(Json& value) {
  if (IsWriting()) {
    *output_ = value;
    isOmitted_ = value.IsNull() && style_ == Style::IfPresent;
  } else if (input_) {
    value = *input_;
  }
}

bool Archive::TransferInteger(std::int64_t& value, std::int64_t min, std::int64_t max,
                              EnumTable names) {
  if (IsWriting()) {
    const bool byName = style_ == Style::ByName && names.Contains(value);
    *output_ = byName ? Json(names.NameOf(value)) : Json(value);
  }
  if (!HasInput()) return false;
  const auto number = IntegerOf(*input_, names);
  if (!number) Fail(names.entries.empty() ? "an integer" : names.typeName);
  if (*number < min || *number > max) Fail(Format("an integer from {0} to {1}", min, max));
  value = *number;
  return true;
}

void Archive::Member(std::string_view name, Binding binding, Style style) {
  Archive member(*this, name, -1);
  member.style_ = style;
  member.isMember_ = true;
  if (IsWriting()) return WriteMember(member, binding);
  ReadMember(member, binding);
}

void Archive::ReadMember(Archive& member, Binding binding) const {
  if (!input_->IsObject()) Fail("an object");
  member.input_ = FindMember(*input_, member.name_, mode_);
  Json nested;
  if (member.style_ == Style::AsText && member.Input().IsString()) {
    const std::string& text = member.input_->AsString();
    if (!text.empty()) nested = member.Expect(Json::TryParse(text), "JSON text");
    member.input_ = text.empty() ? nullptr : &nested;
  }
  binding.transfer(member, binding.value);
}

void Archive::WriteMember(Archive& member, Binding binding) {
  Json json;
  member.output_ = &json;
  binding.transfer(member, binding.value);
  if (member.style_ == Style::AsText) json = json.IsNull() ? "" : json.ToString();
  if (!member.isOmitted_) output_->Set(member.name_, std::move(json));
}

bool Archive::FillsMissing() const { return !input_ && isNew_ && mode_ != JsonMode::Plain; }

bool Archive::WriteAbsent(bool canBeEmpty) {
  const bool wantsEmpty = mode_ == JsonMode::Fields || (mode_ == JsonMode::Graph && isMember_);
  const bool mayInvent = style_ != Style::IfPresent && style_ != Style::AsText;
  if (canBeEmpty && wantsEmpty && mayInvent && ++inventedDepth_ <= kMaxInventedDepth) return true;
  *output_ = nullptr;
  isOmitted_ = style_ == Style::IfPresent || (mode_ == JsonMode::Fields && mayInvent);
  return false;
}

bool Archive::BeginRecord() {
  if (IsWriting()) *output_ = Json::Object();
  return IsWriting() || HasInput();
}

void Archive::EndRecord() const {
  if (HasInput() && !isWhole_ && !input_->IsObject()) Fail("an object");
}

bool Archive::BeginItems() {
  if (IsWriting()) *output_ = Json::Array();
  if (HasInput() && !input_->IsArray()) Fail("an array");
  return IsWriting() || input_;
}

bool Archive::BeginMap() {
  if (mode_ == JsonMode::Fields && isMember_ && style_ != Style::AsText) {
    isOmitted_ = true;
    return false;
  }
  if (IsWriting()) *output_ = Json::Object();
  if (HasInput() && !input_->IsObject()) Fail("an object");
  return IsWriting() || input_;
}

int Archive::InputCount() const { return input_->Count(); }

void Archive::ReadItem(int index, Binding binding) const {
  Archive item(*this, {}, index);
  item.input_ = &(*input_)[index];
  binding.transfer(item, binding.value);
}

void Archive::WriteItem(Binding binding) {
  Json json;
  Archive item(*this, {}, output_->Count());
  item.output_ = &json;
  binding.transfer(item, binding.value);
  output_->Add(std::move(json));
}

void Archive::ReadEntry(int index, Binding keyBinding, Binding valueBinding) const {
  const auto& [name, value] = input_->Members().ElementAt(index);
  const Json key = name;
  Archive entry(*this, name, -1);
  entry.input_ = &key;
  keyBinding.transfer(entry, keyBinding.value);
  entry.input_ = &value;
  valueBinding.transfer(entry, valueBinding.value);
}

void Archive::WriteEntry(Binding keyBinding, Binding valueBinding) {
  Json json;
  Archive key(*this, {}, -1);
  key.output_ = &json;
  key.style_ = Style::ByName;
  keyBinding.transfer(key, keyBinding.value);
  const std::string name = Expect(TextOf(json), "keys that are texts or numbers");

  Archive entry(*this, name, -1);
  entry.output_ = &json;
  valueBinding.transfer(entry, valueBinding.value);
  output_->Set(name, std::move(json));
}

std::string Archive::ReadTypeKey() const {
  if (!input_->IsObject()) Fail("an object");
  const Json& type = (*input_)["type"];
  const std::string key = type.IsNull() ? "" : TextOf(type).ValueOr("");
  if (!key.empty()) return key;
  throw InvalidOperationError(
      "Cannot use a typed deserializer if the JSON object does not include a 'type' property");
}

void Archive::WriteTypeKey(const std::string& key) {
  const Json& written = (*output_)["type"];
  if (!key.empty() && (written.IsNull() || written == "")) output_->Set("type", key);
}

void Archive::ThrowUnknownType(const std::string& key) {
  throw InvalidOperationError(Format("type {0} does not exist", key));
}

// The message leaves the value out: it may be a secret.
void Archive::Fail(std::string_view expected) const {
  throw JsonError(Format("Expected {0} at '{1}'.", expected, Path()));
}

std::string Archive::Path() const {
  if (!parent_) return "$";
  return parent_->Path() + (index_ < 0 ? Format(".{0}", name_) : Format("[{0}]", index_));
}

}  // namespace tresk
