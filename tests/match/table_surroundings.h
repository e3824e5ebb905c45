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
#include "support/runtime_test.h"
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

/// How many times the screen that a table is left for does not open yet, as one whose entry the
/// network breaks.
inline int screenRefusals = 0;
inline constexpr char kScreenRefusal[] = "The screen cannot open";

class RefusingScreen : public navigation::Panel {
 public:
  Promise<> Enter(Ref<navigation::IPanelContext> context,
                  navigation::NavigationArgs args) override {
    if (screenRefusals == 0) return Panel::Enter(std::move(context), std::move(args));
    --screenRefusals;
    return Promise<>::Rejected(Error(kScreenRefusal));
  }
};

/// Takes the refusals that the screen's entry logged.
inline void TakeScreenRefusals(RuntimeTest& test) {
  for (int taken = 0; taken < 8 && test.TakeError(kScreenRefusal); ++taken) {
  }
}

}  // namespace tresk::match
