#pragma once

namespace tresk {

class AppBuilder;

/// Installs the chat service, made as the game starts so that it hears the first session, as the
/// game's does. For tests whose screens talk in chat channels.
void InstallChatChannels(AppBuilder& app);

}  // namespace tresk
