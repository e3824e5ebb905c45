/*
 * Shows a target or panel and records that under a preference key, so that Show does nothing the
 * next time. ForceShow skips that check but still records.
 */
#include "navigation/tutorials/show_once.h"

#include "foundation/preferences/selectable_prefs.h"
#include "navigation/navigator.h"
#include "navigation/suppliers.h"

namespace tresk::navigation {
namespace {

// Shared by every instance, so two with the same key count as one. Preferences are read once for
// each key.
const Static<OrderedMap<std::string, bool>> shown;

}  // namespace

std::string ShowOnce::Key() const {
  return formatUserId ? Format(prefsKey, CurrentUserId()) : prefsKey;
}

bool ShowOnce::WasShown() const {
  const std::string key = Key();
  if (!shown->Contains(key)) shown->Set(key, SelectablePrefs::GetInt(key) > 0);
  return shown->At(key);
}

void ShowOnce::Show(Ref<IPanelContext> context) {
  if (!WasShown()) ForceShow(std::move(context));
}

void ShowOnce::WaitAndShow(Ref<IPanelContext> context) {
  // Show checks again after the wait, as another instance may have shown the same key meanwhile.
  const Action<> show(this, [this, context] { Show(context); });
  ServiceLocator::Navigator()->WaitUntilUnlocked().Then(show).Forget();
}

void ShowOnce::ForceShow(Ref<IPanelContext> context) {
  if (requireNotNullContext && !context) return;
  if (target) {
    target.SetActive(true);
  } else if (panelName.empty()) {
    // Nothing was shown, so nothing is recorded and no event is raised.
    return;
  } else {
    ServiceLocator::Navigator()->Open(panelName, context);
  }
  SelectablePrefs::SetInt(Key(), 1);
  shown->Set(Key(), true);
  OnShow.Raise();
}

void ShowOnce::Close() {
  if (target) {
    target.SetActive(false);
  } else if (!panelName.empty()) {
    ServiceLocator::Navigator()->BackFrom(panelName);
  }
  OnClose.Raise();
}

}  // namespace tresk::navigation
