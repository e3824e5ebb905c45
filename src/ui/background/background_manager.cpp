/*
 * Enabled screens with their own backdrop are kept in a list; each change to it shows the shared
 * one if the list is empty and hides it otherwise.
 */
#include "ui/background/background_manager.h"

#include <vector>

#include "platform/base/static.h"

namespace tresk::ui {
namespace {

const Static<Handle<BackgroundManager>> instance;
// The screens with their own backdrop that are enabled.
const Static<std::vector<Handle<OwnBackdrop>>> ownBackdrops;

void ShowShared() {
  // Drops handles to screens that are gone, which would otherwise keep the shared backdrop hidden.
  std::erase_if(*ownBackdrops, [](const Handle<OwnBackdrop>& own) { return !own; });
  if (*instance) BackgroundManager::SetActiveBackground(ownBackdrops->empty());
}

}  // namespace

void BackgroundManager::SetActiveBackground(bool status) {
  const BackgroundManager& manager = **instance;
  for (const Node& part : {manager.background, manager.top, manager.bottom}) part.SetActive(status);
}

void BackgroundManager::Awake() { *instance = this; }

void OwnBackdrop::OnEnable() {
  ownBackdrops->push_back(this);
  ShowShared();
}

void OwnBackdrop::OnDisable() {
  std::erase(*ownBackdrops, Handle<OwnBackdrop>(this));
  ShowShared();
}

}  // namespace tresk::ui
