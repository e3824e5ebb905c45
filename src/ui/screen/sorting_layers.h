#pragma once

#include <string>

#include "platform/engine/canvas/canvas.h"

namespace tresk::ui {

struct SortingLayerSettings {
  std::string name;
  SortingLayer sortingLayer;
  int orderInLayer = 0;
  bool interactable = false;
};

/// Lifts a part of a screen over others, as over a tutorial's shade, and puts it back.
class ChangeSortingLayer : public Component {
 public:
  static constexpr std::string_view kDefault = "$default";

  List<SortingLayerSettings> settings;

  const std::string& LayerSetting() const { return current_; }
  /// A name that none of the settings has is ignored.
  void SetLayerSetting(std::string_view name);
  void RestoreDefaultState();

 private:
  struct OwnCanvas {
    Sorting sorting;
    bool overrideSorting;
    bool receivesTouches;
  };

  std::string current_{kDefault};
  Handle<Canvas> canvas_;
  bool recorded_ = false;
  /// Absent when the object had no canvas.
  Optional<OwnCanvas> default_;
};

/// Sorts canvases by the game's version when it wakes; a later entry that applies wins.
class UpdateSortingLayers : public Component {
 public:
  struct SortingLayerDefinition {
    List<Handle<Canvas>> canvases;
    int planeDistance = 0;
    bool overrideSorting = false;
    SortingLayer layer;
    int orderInLayer = 0;
  };

  struct VersionBasedSortingLayerDefinition {
    /// Both count; an empty one is no bound.
    std::string minVersion;
    std::string maxVersion;
    List<SortingLayerDefinition> layerDefinitions;
  };

  List<VersionBasedSortingLayerDefinition> definitions;

  void Awake() override;
};

}  // namespace tresk::ui
