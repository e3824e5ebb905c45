#pragma once

#include <string>

#include "data/config/config_object.h"
#include "platform/base/archive.h"
#include "platform/base/date_time.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"

namespace tresk::support {

// What the help desk's REST service speaks.

struct Thumbnails {
  void Fields(Archive& field);

  std::string medium;
};

struct MessageAttachment {
  void Fields(Archive& field);

  /// "image" for a picked picture.
  std::string type;
  std::string url;
  Thumbnails thumbnails;
};

/// The body of a posted message.
struct MessageSendData {
  MessageSendData() = default;
  /// `osname` is the platform that the game runs on.
  MessageSendData(std::string message, std::string appv, List<MessageAttachment> attachments);

  void Fields(Archive& field);
  const std::string& Message() const { return message; }
  const std::string& AppVersion() const { return appv; }

  std::string message;
  std::string appv;
  std::string osname;
  List<MessageAttachment> attachments;
};

/// One message of the conversation. Its date is read into `CreatedAt`, which is absent when the
/// text fits none of the service's forms, and written back from it.
struct MessageData : MessageSendData {
  void Fields(Archive& field);
  void OnAfterDeserialize();
  void OnBeforeSerialize();

  const std::string& Id() const { return id; }
  const std::string& Url() const { return url; }
  bool FromOperator() const { return from_op; }

  std::string id;
  std::string date;
  std::string url;
  bool from_op = false;
  Optional<DateTime> CreatedAt;
};

/// One page of the conversation, oldest first.
struct GetMessagesResponse {
  struct Paging {
    void Fields(Archive& field);
    std::string ToString() const;

    std::string previous;
    /// Empty on the last page.
    std::string next;
  };

  void Fields(Archive& field);
  std::string ToString() const;

  List<MessageData> data;
  Paging pagination;
};

struct StatusResponse {
  void Fields(Archive& field);
  bool Open() const;
  void SetOpen(bool open) { status = open ? "open" : "closed"; }

  /// The operators' messages that the player has not read.
  int unread = 0;
  std::string status;
};

/// What an uploader stores. It never goes to the help desk itself.
struct AttachmentInfo {
  std::string Data;
};

// The questions and answers, from the remote configuration; the texts are translation keys.

struct Faq {
  void Fields(Archive& field);

  std::string q;
  std::string a;
  /// A web address shown as a button; may be empty.
  std::string link;
  /// What the chat's input starts with when the player writes about this question; may be empty.
  std::string presetMessage;
  std::string chatButtonText;
};

struct FaqSection : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"faqSection"};
  void Fields(Archive& field) override;

  std::string name;
  /// The sections are shown from the lowest rank.
  int rank = 0;
  List<Faq> items;
};

struct Faqs {
  List<Ref<FaqSection>> sections;
};

/// Who gets the restricted set of the help desk's pages.
struct HelpDeskConfigData : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"helpDeskConfig"};
  void Fields(Archive& field) override;

  /// Only players who joined with this version or a later one.
  std::string enabledWithJoinVersion = "6.18.3";
  /// Only players who spent at most this much.
  int64_t moneySpentTreshold = 0;
  /// Nobody, when set.
  bool ABTestForceEnabled = false;
};

}  // namespace tresk::support
