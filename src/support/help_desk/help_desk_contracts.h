#pragma once

#include <functional>
#include <string>

#include "foundation/async/promise.h"
#include "platform/base/culture.h"
#include "platform/base/enum_names.h"
#include "platform/base/optional.h"
#include "platform/engine/scene/template.h"
#include "support/help_desk/help_desk_records.h"
#include "support/help_desk/open_args.h"

namespace tresk::support {

enum class ExternalNavigation : int32_t { Open = 0, Close = 1, Tutorial = 2 };
TRESK_ENUM_NAMES(ExternalNavigation, Open, Close, Tutorial);

/// How the help desk's "Tutorial" link starts the tutorial match; the folder that joins tables
/// adds it (`app.Add`).
struct HelpDeskTutorial {
  std::function<void()> play;
};

/// Whether the player may not write to the help desk; the folder that keeps the bans adds it.
struct HelpDeskBan {
  std::function<bool()> banned;
};

class IHelpDeskAPI {
 public:
  virtual ~IHelpDeskAPI() = default;
  virtual Promise<StatusResponse> Status() = 0;
  /// The first page when the address is empty.
  virtual Promise<GetMessagesResponse> GetMessages(std::string paginationUrl) = 0;
  /// Gives the message as stored, with its id and date.
  virtual Promise<MessageData> PostMessage(std::string message, std::string appv,
                                           List<MessageAttachment> attachments) = 0;
};

/// Stores an attachment where the operators can see it.
class IAttachmentUploader {
 public:
  virtual ~IAttachmentUploader() = default;
  /// The public address of what was stored.
  virtual Promise<std::string> Upload(AttachmentInfo info) = 0;
};

/// Lets the player choose a picture of the device.
class IImagePickerPlugin {
 public:
  virtual ~IImagePickerPlugin() = default;
  /// The picture's bytes; empty when the player chose none.
  virtual Promise<std::string> GetImage() = 0;
};

/// Translates the help desk's own texts; this one knows none.
class HelpDeskLocalization {
 public:
  virtual ~HelpDeskLocalization() = default;
  virtual Optional<std::string> Localize(const std::string& phrase) const {
    (void)phrase;
    return {};
  }
  Optional<std::string> operator[](const std::string& phrase) const { return Localize(phrase); }
};

/// What the help desk learns of the player and of the game once the game has opened.
struct HelpDeskDynamicConfig {
  /// The player's id at the help desk, the last part of its addresses.
  std::string UserId;
  std::function<void(ExternalNavigation)> ExternalNavigation;
  std::function<void(const std::string&)> LinkNavigation;
  std::shared_ptr<IAttachmentUploader> AttachmentUploader;
  std::shared_ptr<IImagePickerPlugin> ImagePicker;
  Faqs LocalizedFaq;
  std::shared_ptr<HelpDeskLocalization> Localization;
  // The pages' parts, which differ between the full and the restricted set.
  Template HeaderPrefab;
  Template ConversationStatusPrefab;
  Template FaqDetailPrefab;
  Template AccountDeletionFaqDetailPrefab;
  Template FaqSectionFooterPrefab;
  /// In place of the REST service, when set.
  std::shared_ptr<IHelpDeskAPI> FakeHelpDeskAPI;
  std::string AppVersion;
  Optional<Culture> UserCulture;
};

class IHelpDesk {
 public:
  virtual ~IHelpDesk() = default;
  virtual void Configure(HelpDeskDynamicConfig config) = 0;
  /// Throws InvalidOperationError until it is configured.
  virtual void Open(const OpenArgs& args) = 0;
};

}  // namespace tresk::support
