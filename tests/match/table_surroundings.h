#pragma once

#include "app/audio/audio_controller.h"
#include "app/bundles/decks_manager.h"
#include "app/open_app_controller.h"
#include "chat/table/table_chat.h"
#include "foundation/services/service_locator.h"
#include "home/settings/settings_filler.h"
#include "match/scene/game_settings_controller.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"
#include "ui/kit/kit.h"

namespace tresk::match {

/// What the table needs of the game around it: the decks, the sounds, and a home to go back to;
/// and the start-up's report of the opening, whose waits the tables' seeded deals count on.
/// The match's menu, which home builds in the game.
inline void AddTableMenu(AppBuilder& app) {
  navigation::AddPopup(app, kGameSettingsPanel, home::BuildGameSettings, {.scene = kGameScene});
}

/// The same, with the home that `home` furnishes.
inline void InstallTableSurroundingsWithHome(AppBuilder& app, Template home) {
  AddTableMenu(app);
  // The chat hangs its button and balloons on every table of the game.
  chat::InstallTableChat(app);
  app.AddService<app::DecksManager>(ServiceLocator::Provide<app::DecksManager>);
  app.AddService<app::FXController>(ServiceLocator::Provide<app::FXController>);
  app.AddService<app::MusicController>(ServiceLocator::Provide<app::MusicController>);
  ServiceLocator::AddService<app::OpenAppController>(app);
  navigation::AddScreen(app, navigation::kHomePanel, std::move(home));
}

inline void InstallTableSurroundings(AppBuilder& app) {
  InstallTableSurroundingsWithHome(app, [](Node panel) { kit::PanelFrame(panel); });
}

}  // namespace tresk::match
