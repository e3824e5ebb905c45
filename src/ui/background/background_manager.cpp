#include "ui/background/background_manager.h"

#include "platform/base/static.h"

namespace tresk::ui {
namespace {

const Static<Handle<BackgroundManager>> instance;
const Static<int> ownBackdrops;

void ShowShared() {
  if (*instance) BackgroundManager::SetActiveBackground(*ownBackdrops == 0);
}

}  // namespace

void BackgroundManager::SetActiveBackground(bool status) {
  const BackgroundManager& manager = **instance;
  for (const Node& part : {manager.background, manager.top, manager.bottom}) part.SetActive(status);
}

void BackgroundManager::Awake() { *instance = this; }

void OwnBackdrop::OnEnable() {
  ++*ownBackdrops;
  ShowShared();
}

void OwnBackdrop::OnDisable() {
  --*ownBackdrops;
  ShowShared();
}

}  // namespace tresk::ui
