/*
 * Runs the debug window: in each GUI pass it draws the switch, then either the list of drawable
 * objects or the controls of the chosen one. Select replaces the component and the asset together,
 * so at most one of them is set, and Current() turns that choice into something to draw. When the
 * chosen object is gone, Current() is null and the list comes back by itself. Reload refills the
 * scene part of the list; the assets are filtered once, in Awake.
 */
#include "devtools/debug_gui/debug_gui_manager.h"

#include "devtools/debug_gui/dev_gui.h"
#include "devtools/debug_gui/i_draw_debug_gui.h"
#include "platform/base/type_name.h"
#include "platform/engine/scene/scenes.h"
#include "ui/kit/theme.h"

namespace tresk::devtools {
namespace {

// Null both for an empty handle and for an object without debug controls, so callers treat the two
// alike.
IDrawDebugGUI* Drawer(const Handle<Component>& component) {
  return component ? dynamic_cast<IDrawDebugGUI*>(component.Get()) : nullptr;
}

IDrawDebugGUI* Drawer(const Handle<SharedAsset>& asset) {
  return asset ? dynamic_cast<IDrawDebugGUI*>(asset.Get()) : nullptr;
}

std::string NameOf(const Component& component) {
  return Format("{0} ({1})", component.GetNode().Name(), ShortTypeName(typeid(component)));
}

// An asset has no node to name it, so its type fills both places, as in "LogViewer (LogViewer)".
std::string NameOf(const SharedAsset& asset) {
  const std::string type = ShortTypeName(typeid(asset));
  return Format("{0} ({1})", type, type);
}

}  // namespace

Handle<DebugGUIManager> DebugGUIManager::Find() {
  const auto persistent = Scenes::Persistent();
  return persistent ? persistent->GetContainer().TryResolve<DebugGUIManager>() : nullptr;
}

void DebugGUIManager::Open() { guiOpen_ = true; }

void DebugGUIManager::Open(Handle<Component> what) {
  // An object that cannot draw is replaced by an empty handle, so the window still opens, but on
  // the list.
  Select(Drawer(what) ? what : Handle<Component>(), {});
  guiOpen_ = true;
}

void DebugGUIManager::Open(Handle<SharedAsset> what) {
  Select({}, Drawer(what) ? what : Handle<SharedAsset>());
  guiOpen_ = true;
}

void DebugGUIManager::Close() {
  Select({}, {});
  guiOpen_ = false;
}

std::function<void()> DebugGUIManager::Reset() const {
  // The closure may outlive this object, so it holds a handle and does nothing once the manager is
  // gone. A window open on the list has two empty handles, and Open with an empty component leads
  // back to the list.
  const Handle<DebugGUIManager> self(const_cast<DebugGUIManager*>(this));
  if (!guiOpen_) {
    return [self] {
      if (self) self->Close();
    };
  }
  return [self, component = currentComponent_, asset = currentAsset_] {
    if (!self) return;
    asset ? self->Open(asset) : self->Open(component);
  };
}

void DebugGUIManager::Reload() {
  loaded_.Clear();
  // Inactive objects are skipped, so one that is activated later is listed only after the next
  // Reload.
  const auto found = detail::FindComponents(Scenes::World(), &detail::IsA<IDrawDebugGUI>,
                                            detail::Reach::Descendants, Inactive::Skip);
  for (Component* component : found) loaded_.Add(Handle<Component>(component));
}

IDrawDebugGUI* DebugGUIManager::Current() const {
  if (auto* asset = Drawer(currentAsset_)) return asset;
  return Drawer(currentComponent_);
}

void DebugGUIManager::Awake() {
  zoomFactor_ = inEditor ? zoomEditor : zoomDevice;
  assetsWithDebugGUI.RemoveAll([](const Handle<SharedAsset>& asset) { return !Drawer(asset); });
  if (Drawer(startOpenWith)) {
    Select(startOpenWith, {});
    guiOpen_ = true;
  }
}

void DebugGUIManager::OnEnable() {
  GUIBehaviour::OnEnable();
  // Scenes loaded while the component was off went unheard, so the list is rebuilt before
  // listening again.
  Reload();
  Scenes::SceneLoaded().Subscribe(this, &DebugGUIManager::OnSceneLoaded);
}

void DebugGUIManager::OnDisable() {
  Scenes::SceneLoaded().Unsubscribe(this, &DebugGUIManager::OnSceneLoaded);
  GUIBehaviour::OnDisable();
}

void DebugGUIManager::OnSceneLoaded(Handle<Scene>, LoadSceneMode) { Reload(); }

void DebugGUIManager::Select(Handle<Component> component, Handle<SharedAsset> asset) {
  currentComponent_ = std::move(component);
  currentAsset_ = std::move(asset);
}

std::string DebugGUIManager::CurrentName() const {
  if (currentAsset_) return NameOf(*currentAsset_);
  return currentComponent_ ? NameOf(*currentComponent_) : std::string();
}

void DebugGUIManager::OnGUI() {
  const float scale = zoomFactor_ / kNativeZoom;
  GUI::SetScale(scale);
  // Below the top bar, whose way back it would hide.
  const float top = kit::kTopBarHeight;
  // The area is given in scaled units, hence the divisions. At zoom 4 the scale is 4 / 2 = 2, and
  // a screen 1000 wide becomes an area 500 wide that still fills it.
  GUI::BeginArea(
      {0, top / scale, GUI::ScreenSize().x / scale, (GUI::ScreenSize().y - top) / scale});
  IDrawDebugGUI* current = Current();
  GUI::BeginHorizontal();
  const bool wasOpen = guiOpen_;
  guiOpen_ = GUI::Toggle(guiOpen_, "Debug GUI", true);
  // A screen's objects may have come after its scene loaded.
  if (guiOpen_ && !wasOpen) Reload();
  if (guiOpen_ && current) {
    GUI::FlexibleSpace();
    GUI::Label(CurrentName());
    GUI::FlexibleSpace();
    if (GUI::Button("Back")) Select({}, {});
  }
  GUI::EndHorizontal();
  if (guiOpen_) {
    // Read again because "Back" may have just cleared the choice; the earlier pointer would draw
    // the old object once more.
    current = Current();
    // The list, and an asset's window, take the whole screen; a scene's object leaves it in view.
    GUI::BeginPanel(!current || currentAsset_);
    // The new zoom takes effect in the next pass, since the scale was set at the top of this one.
    zoomFactor_ = GUI::HorizontalSlider(zoomFactor_, inEditor ? 0.25f : 1.f, 4);
    if (current) {
      current->OnDebugGUI();
    } else {
      DrawList();
    }
    GUI::EndPanel();
  }
  GUI::EndArea();
}

void DebugGUIManager::DrawList() {
  GUI::BeginScrollView(scroll_);
  loaded_.RemoveAll([](const Handle<Component>& component) { return !component; });
  if (!loaded_.IsEmpty()) {
    GUI::Label("Objects in scene");
    for (const Handle<Component>& component : List(loaded_)) {
      if (!component) continue;
      // The button of a switched-off component is greyed out. The state carries over to later
      // controls, so it is set back to true after the loop.
      GUI::SetEnabled(component->Enabled());
      if (GUI::Button(NameOf(*component))) Select(component, {});
    }
    GUI::SetEnabled(true);
  }
  if (!assetsWithDebugGUI.IsEmpty()) {
    GUI::Label("Static Assets");
    for (const Handle<SharedAsset>& asset : List(assetsWithDebugGUI)) {
      if (asset && GUI::Button(NameOf(*asset))) Select({}, asset);
    }
  }
  if (GUI::Button("Reload")) Reload();
  GUI::EndScrollView();
}

}  // namespace tresk::devtools
