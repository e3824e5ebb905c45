#include "devtools/gating/game_console_activator.h"

#include "app/app_initializer.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "devtools/debug_gui/dev_gui.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "platform/base/clock.h"
#include "platform/base/errors.h"
#include "platform/engine/text/text.h"

namespace tresk::devtools {
namespace {

bool CurrentUserIsDeveloper() {
  const auto user = data::CurrentUser();
  try {
    return user && user->IsDeveloper();
  } catch (const KeyNotFoundError&) {
    return false;  // the record that would say so has not come
  }
}

constexpr int kLinesShown = 8;

}  // namespace

void GameConsoleActivator::Start() {
  if (!gsInit) gsInit = ServiceLocator::AppInitializer();
  if (gsInit) gsInit->OpenAppDone.Subscribe(this, &GameConsoleActivator::OnOpenAppDone);
}

void GameConsoleActivator::OnOpenAppDone() {
  if (!CurrentUserIsDeveloper()) {
    // Gone until its scene is loaded again.
    if (consoleObj) consoleObj.Destroy();
    return;
  }
  if (SelectablePrefs::GetInt(enableConsoleDebug, 0) > 0) ShowConsole();
}

void GameConsoleActivator::ShowConsole() {
  if (consoleObj) consoleObj.SetActive(true);
}

void GameConsoleActivator::HideConsole() {
  if (consoleObj) consoleObj.SetActive(false);
}

void GameConsole::OnEnable() {
  // The debug window's log viewer shares the collection, and may switch it off again.
  DevGUI::SetLogOnScreenEnabled(true);
  sinceRefresh_ = 1;
}

void GameConsole::Update() {
  // A few times a second is enough to read it.
  sinceRefresh_ += Clock::UnscaledDeltaTime();
  if (sinceRefresh_ < 0.5f || !lines) return;
  sinceRefresh_ = 0;
  std::string text;
  const auto shown = DevGUI::Shown({.limit = kLinesShown, .showStackTraces = false});
  for (int i = shown.Count() - 1; i >= 0; --i) {
    if (!text.empty()) text += "\n";
    text += DevGUI::Describe(shown[i], false);
  }
  lines->SetText(Text::Literal(text));
}

}  // namespace tresk::devtools
