#include "ui/background/background_manager.h"

#include "platform/base/static.h"

namespace tresk::ui {
namespace {

const Static<Handle<BackgroundManager>> instance;

}  // namespace

void BackgroundManager::SetActiveBackground(bool status) {
  const BackgroundManager& manager = **instance;
  for (const Node& part : {manager.background, manager.top, manager.bottom}) part.SetActive(status);
}

void BackgroundManager::Awake() { *instance = this; }

}  // namespace tresk::ui
