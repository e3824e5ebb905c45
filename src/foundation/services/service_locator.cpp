/*
 * Backs the locator's getters with three kinds of storage. Most getters read the slot that
 * `Located` keeps for their type, and so give an empty handle until that slot is provided for. The
 * loading screens sit in a map by kind, where providing a kind again replaces its overlay. The
 * camera is asked of the engine at each call, and the log is a singleton that needs no providing.
 */
#include "foundation/services/service_locator.h"

#include "foundation/logging/simple_logger.h"
#include "platform/base/ordered_map.h"
#include "platform/engine/canvas/camera.h"

namespace tresk {
namespace {

const Static<OrderedMap<LoadingScreenKind, Node>> loadingScreens;

}  // namespace

void ServiceLocator::ProvideLoadingScreen(LoadingScreenKind kind, Node overlay) {
  loadingScreens->Set(kind, std::move(overlay));
}

Node ServiceLocator::LoadingScreen() { return loadingScreens->GetOr(LoadingScreenKind::Plain); }
Node ServiceLocator::LoadingScreenDark() { return loadingScreens->GetOr(LoadingScreenKind::Dark); }
Node ServiceLocator::LoadingScreenEmpty() {
  return loadingScreens->GetOr(LoadingScreenKind::Empty);
}

Handle<Camera> ServiceLocator::MainCamera() { return Camera::Main(); }

Handle<SimpleLogger> ServiceLocator::Log() { return Singleton<SimpleLogger>(); }

#define TRESK_LOCATE(Getter, Type) \
  Handle<Type> ServiceLocator::Getter() { return Located<Type>(); }

// The slot goes by this exact type: `Provide<GoogleNowProvider>` would leave `NowProvider()`
// empty, as that reads the slot of `INowProvider`.
TRESK_LOCATE(LogController, NLogController)
TRESK_LOCATE(NowProvider, INowProvider)
TRESK_LOCATE(PromiseTimer, IPromiseTimer)
TRESK_LOCATE(ThreadDispatcher, tresk::ThreadDispatcher)

TRESK_LOCATE(Navigator, navigation::Navigator)
TRESK_LOCATE(BackButtonManager, navigation::BackButtonManager)
TRESK_LOCATE(PopupToolboxManager, navigation::PopupToolboxManager)

TRESK_LOCATE(Scheduler, ui::Scheduler)
TRESK_LOCATE(SafeAreaOverlayController, ui::SafeAreaOverlayController)
TRESK_LOCATE(ParticlesController, ui::ParticlesController)

TRESK_LOCATE(AssetBundleManager, data::IAssetBundleManager)

}  // namespace tresk
