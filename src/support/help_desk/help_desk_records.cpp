/*
 * Ties the help desk's records to named fields and converts their dates. Each Fields method pairs
 * a name in the data with a member, so the strings are part of the format and the members' names
 * are not. A message carries its time twice, as the text `date` and as `CreatedAt`, and two hooks
 * around reading and writing keep them in step.
 */
#include "support/help_desk/help_desk_records.h"

#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/services/device.h"

namespace tresk::support {
namespace {

// Tried in this order, and the first that fits wins: seconds written as 30.250000Z fit the first,
// 30.250Z only the second.
constexpr std::string_view kDateFormats[] = {"yyyy-MM-dd'T'HH:mm:ss.ffffffZ",
                                             "yyyy-MM-dd'T'HH:mm:ss.fffZ", "O"};
// One of the forms read above, so a written date can be read back. It keeps milliseconds only:
// 30.123456 is written as 30.123.
constexpr char kWrittenDateFormat[] = "yyyy-MM-dd'T'HH:mm:ss.fffZ";

}  // namespace

void Thumbnails::Fields(Archive& field) { field("medium", medium); }

void MessageAttachment::Fields(Archive& field) {
  field("type", type);
  field("url", url);
  field("thumbnails", thumbnails);
}

MessageSendData::MessageSendData(std::string message, std::string appv,
                                 List<MessageAttachment> attachments)
    : message(std::move(message)),
      appv(std::move(appv)),
      osname(Device::kPlatform),
      attachments(std::move(attachments)) {}

void MessageSendData::Fields(Archive& field) {
  field("message", message);
  field("appv", appv);
  field("osname", osname);
  field("attachments", attachments);
}

void MessageData::Fields(Archive& field) {
  // This method hides the base's, so without the call the text and the attachments would be left
  // out.
  MessageSendData::Fields(field);
  field("id", id);
  field("date", date);
  field("url", url);
  field("from_op", from_op);
}

void MessageData::OnAfterDeserialize() {
  // Cleared first, so a record that is read again does not keep its old time when the new text
  // fits no form.
  CreatedAt = {};
  for (const auto format : kDateFormats) {
    if (const auto parsed = DateTime::TryParseExact(date, format)) {
      CreatedAt = parsed->ToUniversalTime();
      return;
    }
  }
  // The message itself is kept without a time, and the root controller's Messages() then leaves it
  // out.
  LogWarning("Cannot parse {0}", date);
}

void MessageData::OnBeforeSerialize() {
  date = CreatedAt ? CreatedAt->ToString(kWrittenDateFormat) : std::string();
}

void GetMessagesResponse::Paging::Fields(Archive& field) {
  field("previous", previous);
  field("next", next);
}

std::string GetMessagesResponse::Paging::ToString() const {
  return Format("[next={0},prev={1}]", next, previous);
}

void GetMessagesResponse::Fields(Archive& field) {
  field("data", data);
  field("pagination", pagination);
}

std::string GetMessagesResponse::ToString() const {
  return Format("[GetMessagesResponse: {0} messages, {1}]", data.Count(), pagination.ToString());
}

void StatusResponse::Fields(Archive& field) {
  field("unread", unread);
  field("status", status);
}

// "Open" and "OPEN" count as open too; other texts, the empty one included, count as closed.
bool StatusResponse::Open() const { return EqualsIgnoreCase(status, "open"); }

void Faq::Fields(Archive& field) {
  field("q", q);
  field("a", a);
  field("link", link);
  field("presetMessage", presetMessage);
  field("chatButtonText", chatButtonText);
}

void FaqSection::Fields(Archive& field) {
  field("name", name);
  field("rank", rank);
  field("items", items);
}

void HelpDeskConfigData::Fields(Archive& field) {
  // These strings are the keys in the data, so changing the spelling of one cuts its member off
  // from data that uses the old key.
  field("enabledWithJoinVersion", enabledWithJoinVersion);
  field("moneySpentTreshold", moneySpentTreshold);
  field("ABTestForceEnabled", ABTestForceEnabled);
}

}  // namespace tresk::support
