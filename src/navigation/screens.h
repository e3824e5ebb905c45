#pragma once

#include <string>
#include <type_traits>

#include "navigation/panels/panel.h"
#include "platform/engine/application/app_builder.h"

// How a folder registers its screens, and how a scene file wires one. See "Navigation" in
// docs/architecture.md, and ui/stock/modal_popup_scene.cpp for an example.
namespace tresk::navigation {

class Navigator;

struct PanelOptions {
  /// Without one, the panel has a scene to itself, named after it, which is built when it is first
  /// opened and dropped when it has been out of use for long. The panels of one scene are built
  /// together and share its container, so they can hold handles to each other.
  std::string scene;
  /// Asked when the panel is opened without a context: `ProviderOf<ChestController>()`.
  Handle<IPanelContextProvider> provider;
  /// A panel that is opened first, unless it is visible.
  std::string owner;
  /// Such as "no_ads", "no_invites" or "team".
  List<std::string> groups;
  /// `Back` and checkpoints return to it with the context that it had.
  bool cacheContext = false;
  /// `Back` returns to it although it is no full screen.
  bool trackHistory = false;
};

/// These register a panel, from a folder's `Install`. `build` furnishes the panel's object, usually
/// with a kit frame and a filler. The object gets a `Panel`, unless `build` gives it another kind
/// of panel or a `NavPanel`.
void AddScreen(AppBuilder& app, std::string id, Template build, PanelOptions options = {});
void AddPopup(AppBuilder& app, std::string id, Template build, PanelOptions options = {});
/// Opens over other panels and, unlike a popup, stays when one opens over it.
void AddStackable(AppBuilder& app, std::string id, Template build, PanelOptions options = {});

/// Has the scene load before the first navigation, and stay loaded.
void AddPreloadedScene(AppBuilder& app, std::string scene);
/// Has the scene unload as soon as none of its panels is visible.
void AddAlwaysUnloadedScene(AppBuilder& app, std::string scene);
/// The panel that opens at the start, and after a hard reset.
void SetDefaultPanel(AppBuilder& app, std::string id);

/// The standard panel of an object, added if it has none. It drives the object's kit frame.
Panel& PanelOf(const Node& node);
/// For a panel without a frame: `content`, a child, is simply switched on and off.
void ShowWithoutAnimation(const Node& panel, const Node& content);
/// While a scene is built: the object of a panel that is registered in it, for wiring. `neighbour`
/// is any object of that scene.
Node PanelObject(const Node& neighbour, const std::string& id);

namespace detail {

HookedPanel& HooksOf(const Node& node);

template <class Owner, class Result, class Parameter>
std::remove_cvref_t<decltype(*std::declval<Parameter>())>* ContextOf(Result (Owner::*)(Parameter));

template <class T>
Action<Ref<IPanelContext>> FillAction(T& filler) {
  using Context = Ref<IPanelContext>;
  if constexpr (requires { filler.PanelEnterHandler(Context()); }) {
    return {filler, [&filler](Context context) { return filler.PanelEnterHandler(context); }};
  } else if constexpr (requires { filler.Fill(Context()); }) {
    return {filler, [&filler](Context context) { return filler.Fill(context); }};
  } else if constexpr (requires { ContextOf(&T::Fill); }) {
    using Typed = std::remove_pointer_t<decltype(ContextOf(&T::Fill))>;
    return {filler, [&filler](Context context) { return filler.Fill(context.As<Typed>()); }};
  } else {
    static_assert(requires { filler.Fill(); }, "A filler needs a public Fill");
    return {filler, [&filler] { return filler.Fill(); }};
  }
}

/// Hands the navigator what the folders have registered.
void ApplyRegistrations(Navigator& navigator);

}  // namespace detail

/// Has the panel call the filler's `Fill` when it enters or gets a new context, and the filler's
/// `OnFocus(bool)`, `OnUnfocus(bool)` and `OnExit()` if it has them. `Fill` takes a `Ref` to any
/// type of context, which is empty when the panel has none of that type, or takes nothing.
template <class T>
T& ConnectFiller(const Node& panel, T& filler) {
  HookedPanel& hooks = detail::HooksOf(panel);
  hooks.OnEnter.Subscribe(detail::FillAction(filler));
  hooks.OnContextUpdated.Subscribe(detail::FillAction(filler));
  if constexpr (requires { filler.UpdateFill(filler.PanelContext); }) {
    filler.onContextUpdated.Subscribe(filler, &T::UpdateFill);
  }
  if constexpr (requires { filler.OnFocus(true); }) hooks.OnFocus.Subscribe(filler, &T::OnFocus);
  if constexpr (requires { filler.OnUnfocus(true); }) {
    hooks.OnUnfocus.Subscribe(filler, &T::OnUnfocus);
  }
  if constexpr (requires { filler.OnExit(); }) hooks.OnExit.Subscribe(filler, &T::OnExit);
  return filler;
}

/// Adds a filler to the panel's object, which is switched off while the panel is closed (a popup
/// over it leaves it on), and connects it.
template <class T>
T& AddFiller(const Node& panel) {
  return ConnectFiller(panel, panel.Add<T>());
}

/// Waits while the top screen is still coming in, as a tap there must before it opens a panel.
/// False when that screen is no longer the top one once it is in.
Promise<bool> WaitUntilIn();

/// For a button: `.onClick = navigation::Opens("Store")`. A tap while the top screen is still
/// coming in opens the panel once that screen is in.
Action<> Opens(std::string panelID);
/// The same for a tap's own handler, with a context. A tap while a screen is being left, as a
/// second tap once the first has begun to open, opens nothing, as the navigator would refuse it.
Promise<> OpenOnceIn(std::string panelID, Ref<IPanelContext> context = {});
/// The same for going back.
Action<> GoesBack();

/// For a panel that closes itself once an answer, a timer or an event has come, not at a tap:
/// goes back from the panel that `part` belongs to. A navigation under way is waited for, and the
/// panel closes only if it is then on top, so that one still coming in closes once it is in, and
/// one that has gone already closes nothing else. A controller that knows the panel's id calls
/// `Navigator::BackFrom` itself.
Promise<> CloseItsPanel(const Component& part);

}  // namespace tresk::navigation
