#pragma once

#include <functional>

#include "app/loading/app_loading_operation.h"
#include "platform/base/static.h"

namespace tresk::app {

/// The built-in server's data, when the game could not open it. Whoever opens that server reports
/// it before the start-up runs, and the start-up tells the player.
struct StoredDataTrouble {
  /// `Broken`: the built-in server refuses the configuration that comes with the game.
  enum class Kind { Damaged, Newer, Unwritable, Broken };

  Kind kind = Kind::Damaged;
  /// For `Broken`, the file and what is wrong with it.
  std::string file;
  /// Where a damaged file goes, with the date, if the player starts afresh.
  std::string keptAs;
  /// Sets the file aside as `keptAs`, and starts the server over an empty one.
  std::function<void()> startAfresh;
};

/// Stops the start-up, and tells the player why, when the profile's folder cannot keep the game or
/// the built-in server's data is damaged, until they choose to start afresh. Says so, too, when
/// the settings could not be read.
class ProfileCheckOperation : public AppLoadingOperation {
 public:
  static const Static<Optional<StoredDataTrouble>> storedData;
  /// Run before `storedData` is looked at: the built-in server reads its data there.
  static const Static<std::function<void()>> readStoredData;

 private:
  Promise<> Run() override;
};

/// Signs the player in, with the credential that was used last or else as a new guest.
class NakamaConnector;

/// What a folder adds to the connection step as it starts, from its `Install`: the migration names
/// its analytics contexts, and has its popups hold the time-out.
struct ConnectionStarting {
  std::function<void(NakamaConnector& connector)> starting;
};

class NakamaConnector : public AppLoadingOperation {
 public:
  /// A popup of the sign-in holds the time-out, and the step waits for it to close.
  void OnMigrationPopupOpened() { migrationPopupOpen_ = true; }
  void OnMigrationPopupClosed() { migrationPopupOpen_ = false; }

  static const Static<std::string> CurrentUserId;
  static const Static<Event<>> ConnectionEstablished;

  float operationTimout = 10;

 private:
  Promise<> Run() override;

  bool migrationPopupOpen_ = false;
};

/// Opens the app on the server, and stops the start-up if that demands an update.
class OpenAppOperation : public AppLoadingOperation {
 private:
  Promise<> Run() override;
};

/// Something that wants its bundles on the device before the home screen shows.
struct PreloadBundlesHandler {
  std::function<Task<>()> PreloadBundles;
};

/// Never fails: the game can be played without any bundle.
class PreloadBundlesOperation : public AppLoadingOperation {
 private:
  Promise<> Run() override;
};

/// Asked, in order, before the start-up opens home: one whose answer is true has taken the player
/// elsewhere (the first run's first match), and home is not opened.
struct InsteadOfHome {
  std::function<Promise<bool>()> opened;
};

class LoadHomeOperation : public AppLoadingOperation {
 private:
  Promise<> Run() override;
};

}  // namespace tresk::app
