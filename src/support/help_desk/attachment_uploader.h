#pragma once

#include "support/help_desk/help_desk_contracts.h"

namespace tresk {
class INowProvider;
}

namespace tresk::cloud {
class IUserManager;
}

namespace tresk::support {

/// Stores a picture in the cloud storage, readable by everyone, under the player's id and the day,
/// and gives its public address. The storage's keys and bucket are settings. A refusal fails, so
/// that no message goes out with a picture that nobody can see.
class TreskAttachmentUploader : public RefCounted, public IAttachmentUploader {
 public:
  TreskAttachmentUploader(Handle<cloud::IUserManager> userManager,
                          Handle<INowProvider> nowProvider);

  Promise<std::string> Upload(AttachmentInfo info) override;
  /// Where the next picture of the player goes.
  std::string NewKey() const;

  std::string secret;
  std::string accessKey;
  std::string bucket;
  std::string prefix = "tresk2/prod";
  std::string region = "us-west-2";
  std::string service = "s3";

 private:
  Handle<cloud::IUserManager> userManager_;
  Handle<INowProvider> nowProvider_;
};

}  // namespace tresk::support
