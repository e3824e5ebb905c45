/*
 * Carries out two scene rules at Awake: one switches its objects on or off at once by the game's
 * version, the other waits for the signal that the app has opened and then shows its target.
 */
#include "ui/conditions/enablers.h"

#include "foundation/services/open_app_signal.h"
#include "foundation/values/version_helper.h"
#include "platform/engine/application/application.h"
#include "platform/engine/scene/container.h"

namespace tresk::ui {
namespace {

void SetEachActive(const List<Node>& objects, bool active) {
  for (const Node& object : objects) {
    if (object) object.SetActive(active);
  }
}

}  // namespace

void EnableForVersion::Awake() {
  const auto compareWith = [](const std::string& bound) {
    // An empty bound counts as equal, and 0 passes both tests below, so that side of the range
    // stays open.
    return bound.empty() ? 0 : VersionHelper::CompareVersions(Application::Version(), bound);
  };
  const bool enabled = compareWith(minVersion) >= 0 && compareWith(maxVersion) <= 0;
  for (const Handle<Component>& behaviour : behavioursToEnable) {
    if (behaviour) behaviour->SetEnabled(enabled);
  }
  SetEachActive(gameObjectsToEnable, enabled);
}

void EnableOnTheme::Inject(Container& container) { container.Fill(openApp_); }

void EnableOnTheme::Awake() {
  // Uses the signal that Inject fills in, so Inject must have run first.
  openApp_->OpenAppDoneEvent().Subscribe(this, [this] {
    if (theme.empty()) theme = "default";
    if (target) target.SetActive(true);
  });
}

}  // namespace tresk::ui
