#include "navigation/back_button/back_button_manager.h"

#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "platform/engine/input/input.h"

namespace tresk::navigation {

void BackButtonManager::Register(Handle<IBackButtonListener> listener) {
  listeners_.RemoveAll([](const auto& entry) { return !entry; });
  listeners_.Add(std::move(listener));
}

void BackButtonManager::Unregister(const Handle<IBackButtonListener>& listener) {
  listeners_.Remove(listener);
}

Handle<IBackButtonListener> BackButtonManager::GetActiveListener() const {
  return listeners_.FindLast([](const auto& entry) { return static_cast<bool>(entry); })
      .ValueOrDefault();
}

bool BackButtonManager::IsActive(const Handle<IBackButtonListener>& listener) const {
  return listener && listener == GetActiveListener();
}

void BackButtonManager::Back() {
  if (const auto listener = GetActiveListener().Lock()) listener->OnBackAction();
}

void BackButtonManager::HoldKey(Node holder) {
  keyHolders_.RemoveAll([](const Node& entry) { return !entry; });
  if (!keyHolders_.Contains(holder)) keyHolders_.Add(std::move(holder));
}

void BackButtonManager::ReleaseKey(const Node& holder) { keyHolders_.Remove(holder); }

bool BackButtonManager::KeyHeld() const {
  return keyHolders_.Any([](const Node& entry) { return entry && entry.ActiveInHierarchy(); });
}

// The loading screen keeps the key from every screen, whichever listener registered last, be it a
// call's cover or the navigator's own over a screen slow to come in: one that came up under it
// would otherwise act on the key in that frame, before the screen's own blocker takes the top
// again.
void BackButtonManager::Update() {
  if (Input::KeyPressed(Key::Back) && !KeyHeld() && !LoadingCover::ScreenUp()) Back();
}

void BaseBackButtonListener::Register() {
  if (const auto manager = ServiceLocator::BackButtonManager()) manager->Register(this);
}

void BaseBackButtonListener::Unregister() {
  if (const auto manager = ServiceLocator::BackButtonManager()) manager->Unregister(this);
}

void BaseBackButtonListener::OnBackClicked() { ServiceLocator::BackButtonManager()->Back(); }

}  // namespace tresk::navigation
