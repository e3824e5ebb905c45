/*
 * Registers the provider of the chat service together with a component that asks for the service
 * as it wakes.
 */
#include "support/game/chat_channels.h"

#include "backend/services/service_registrar.h"
#include "chat/service/chat_service.h"
#include "foundation/services/services.h"
#include "platform/engine/application/app_builder.h"

namespace tresk {
namespace {

class ChatStarter : public Component {
 public:
  // The result is dropped on purpose: the request alone gets the service made.
  void Awake() override { Services::Get<chat::IKorvexChat>(); }
};

}  // namespace

void InstallChatChannels(AppBuilder& app) {
  app.Add(backend::Provided<chat::KorvexChatServiceProvider>());
  app.AddService<ChatStarter>();
}

}  // namespace tresk
