#pragma once

// The classes that `ServiceLocator` hands out from the floors up to `data`. None is complete here,
// so a folder can change without rebuilding the others. A feature's getters are declared beside
// its classes (located.h).
namespace tresk {

class INowProvider;
class IPromiseTimer;
class NLogController;
class SimpleLogger;
class ThreadDispatcher;

namespace navigation {
class Navigator;
class BackButtonManager;
class PopupToolboxManager;
}  // namespace navigation

namespace ui {
class Scheduler;
class SafeAreaOverlayController;
class ParticlesController;
}  // namespace ui

namespace data {
class IAssetBundleManager;
}  // namespace data

}  // namespace tresk
