#pragma once

#include <string>

#include "foundation/http/rest_client.h"
#include "foundation/services/service_provider.h"

namespace tresk::support {

/// The service that sends push notifications, and knows players by their platform id. It is found
/// in `Services`. A call that fails is not repeated.
class IKorvexCloudMessages {
 public:
  using Text = const std::string&;

  virtual ~IKorvexCloudMessages() = default;

  virtual Task<> SendToken(Text userId, Text token) = 0;
  virtual Task<> SendPlayerData(Text userId, Text userName, Text language, Text timezone) = 0;
};

class CloudMessagesClient final : public RefCounted, public IKorvexCloudMessages {
 public:
  CloudMessagesClient(Text apiKey, Text stage, Text jwt, Ref<IPlatformAPI> platform);

  Task<> SendToken(Text userId, Text token) override;
  Task<> SendPlayerData(Text userId, Text userName, Text language, Text timezone) override;

  RestClient Client;
};

/// Takes the live settings when the game server is the live one, and else those for development.
class KorvexCloudMessagesService final : public LazyScriptableService<IKorvexCloudMessages> {
  Ref<IKorvexCloudMessages> CreateInstance() override;
};

/// Tells the service the current player's name, language and time zone. A failure is only noted:
/// the next change sends them again.
void SendCurrentPlayerData();

}  // namespace tresk::support
