#pragma once

#include <type_traits>

#include "foundation/services/located.h"
#include "foundation/services/located_types.h"

namespace tresk {

class Camera;
class Node;
class Scenes;

enum class LoadingScreenKind { Plain, Dark, Empty };

}  // namespace tresk

/// How one folder reaches the long-lived controllers of another. Each getter has a slot, which the
/// owning folder fills from its `Install`; the getter of a feature that is absent gives an empty
/// handle. The getters of the floors up to `data` are here; a feature declares its own beside each
/// class with `TRESK_LOCATED` (located.h), so that callers include the feature's header. For the
/// main thread only, except `Log`.
namespace tresk::ServiceLocator {

/// Fills the slot of the getter that returns a `T`; the last service provided wins.
template <class T>
void Provide(std::type_identity_t<Handle<T>> service) {
  Singleton<detail::Slot<T>>().service = std::move(service);
}

/// The getter asks `find` whenever its slot is empty or its service has been destroyed.
template <class T>
void ProvideLazily(Handle<T> (*find)()) {
  Singleton<detail::Slot<T>>() = {.find = find};
}

/// `ProvideLazily` for what the container of the whole run binds as a `T`. It holds from
/// `Install` on, so the getter already answers while the service objects wake. Include
/// app_builder.h.
template <class T, class AllScenes = Scenes>
void ProvideBound() {
  ProvideLazily<T>([] { return AllScenes::Persistent()->GetContainer().template TryResolve<T>(); });
}

/// A service object of the whole run that the getter of `T` answers with:
/// `ServiceLocator::AddService<Scheduler>(app)`, or with interfaces to bind it as besides.
/// Include app_builder.h.
template <class T, class... Interfaces, class Builder>
void AddService(Builder& app) {
  app.template AddService<T, Interfaces...>(Provide<T>);
}

/// The same for a shared asset: `app.AddAsset<T>()`, and `ProvideBound<T>()`.
template <class T, class Builder>
void AddAsset(Builder& app) {
  app.template AddAsset<T>();
  ProvideBound<T>();
}

void ProvideLoadingScreen(LoadingScreenKind kind, Node overlay);

/// Overlays that are shown by activating them.
Node LoadingScreen();
Node LoadingScreenDark();
Node LoadingScreenEmpty();

Handle<Camera> MainCamera();

/// Always there, also in a unit test that has installed nothing.
Handle<SimpleLogger> Log();
Handle<NLogController> LogController();
Handle<INowProvider> NowProvider();
Handle<IPromiseTimer> PromiseTimer();
Handle<tresk::ThreadDispatcher> ThreadDispatcher();

Handle<navigation::Navigator> Navigator();
Handle<navigation::BackButtonManager> BackButtonManager();
Handle<navigation::PopupToolboxManager> PopupToolboxManager();

Handle<ui::Scheduler> Scheduler();
Handle<ui::SafeAreaOverlayController> SafeAreaOverlayController();
Handle<ui::ParticlesController> ParticlesController();

Handle<data::IAssetBundleManager> AssetBundleManager();

}  // namespace tresk::ServiceLocator
