#pragma once

#include <functional>
#include <string>

#include "devtools/debug_gui/gui.h"
#include "platform/base/event.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk {
class Scene;
enum class LoadSceneMode;
}  // namespace tresk

namespace tresk::devtools {

/// The developer window: a "Debug GUI" switch in the corner of the screen that lists every
/// object that can draw debug controls, and then lets the chosen one draw them. Its object is
/// switched on from the developer page, and follows scene loads while it is on.
class DebugGUIManager : public GUIBehaviour {
 public:
  /// Objects outside the scenes that draw controls; those that do not are dropped at the start.
  List<Handle<SharedAsset>> assetsWithDebugGUI;
  /// Opened at the start, if it draws controls.
  Handle<Component> startOpenWith;
  float zoomEditor = 1;
  float zoomDevice = 2;
  /// The zoom at which the kit's pieces have their own size.
  static constexpr float kNativeZoom = 2;
  /// The lowest zoom; a device, as this always is, goes no lower than 1.
  bool inEditor = false;

  /// The one over every screen.
  static Handle<DebugGUIManager> Find();

  void Open();
  void Open(Handle<Component> what);
  void Open(Handle<SharedAsset> what);
  void Close();
  /// Puts back what is shown now, later: open on the same object, or closed.
  std::function<void()> Reset() const;
  void Reload();

  bool IsOpen() const { return guiOpen_; }
  float ZoomFactor() const { return zoomFactor_; }
  /// What the list offers: the scene's objects, then the assets.
  const List<Handle<Component>>& Loaded() const { return loaded_; }
  /// The object being shown, if it still exists.
  IDrawDebugGUI* Current() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnGUI() override;

 private:
  void OnSceneLoaded(Handle<Scene>, LoadSceneMode);
  void DrawList();
  void Select(Handle<Component> component, Handle<SharedAsset> asset);
  std::string CurrentName() const;

  Handle<Component> currentComponent_;
  Handle<SharedAsset> currentAsset_;
  List<Handle<Component>> loaded_;
  bool guiOpen_ = false;
  Vector2 scroll_;
  float zoomFactor_ = 2;
};

}  // namespace tresk::devtools
