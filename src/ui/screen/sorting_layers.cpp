/*
 * Changes how canvases sort, on demand for one object or once on waking for the game's version.
 * The on-demand part records the object's first state before touching it, so that any later
 * setting can be undone in one step.
 */
#include "ui/screen/sorting_layers.h"

#include "foundation/values/version_helper.h"
#include "platform/engine/application/application.h"

namespace tresk::ui {
namespace {

bool AppliesNow(const UpdateSortingLayers::VersionBasedSortingLayerDefinition& entry) {
  const auto versus = [](const std::string& bound) {
    // An empty bound yields 0, which passes both tests below.
    return bound.empty() ? 0 : VersionHelper::CompareVersions(Application::Version(), bound);
  };
  return versus(entry.minVersion) >= 0 && versus(entry.maxVersion) <= 0;
}

}  // namespace

void ChangeSortingLayer::SetLayerSetting(std::string_view name) {
  if (name == current_) return;
  if (name == kDefault) return RestoreDefaultState();
  const auto setting = settings.Find([&](const auto& each) { return each.name == name; });
  if (!setting) return;
  // Recorded once only, since a later call would find the values that an earlier one had set.
  if (!std::exchange(recorded_, true)) {
    canvas_ = GetNode().Get<Canvas>();
    if (canvas_)
      default_ = OwnCanvas{canvas_->sorting, canvas_->overrideSorting, canvas_->receivesTouches};
  }
  if (!canvas_) canvas_ = GetNode().Add<Canvas>(Sorting{}, CanvasMode::World);
  canvas_->sorting = {setting->sortingLayer, setting->orderInLayer};
  canvas_->overrideSorting = true;
  canvas_->receivesTouches = setting->interactable;
  current_ = name;
}

void ChangeSortingLayer::RestoreDefaultState() {
  current_ = kDefault;
  if (!canvas_) return;
  // Without a recorded state the canvas was added here, so it is removed. Emptying the handle
  // makes the next setting add a new one.
  if (!default_) return std::exchange(canvas_, {})->Remove();
  canvas_->sorting = default_->sorting;
  canvas_->overrideSorting = default_->overrideSorting;
  canvas_->receivesTouches = default_->receivesTouches;
}

void UpdateSortingLayers::Awake() {
  for (const auto& entry : definitions.Where(AppliesNow)) {
    for (const SortingLayerDefinition& definition : entry.layerDefinitions) {
      for (const Handle<Canvas>& canvas : definition.canvases) {
        canvas->planeDistance = static_cast<float>(definition.planeDistance);
        canvas->overrideSorting = definition.overrideSorting;
        canvas->sorting = {definition.layer, definition.orderInLayer};
      }
    }
  }
}

}  // namespace tresk::ui
