#pragma once

#include <string>

#include "platform/base/enum_names.h"
#include "platform/base/task.h"

// The small services of the phone itself. The clipboard is the engine's `Clipboard`.
namespace tresk::sdk {

/// The browser and the mail client. Its stand-in is "links".
class ILinkOpener {
 public:
  virtual ~ILinkOpener() = default;
  /// False when the device has nothing to open links with.
  virtual bool CanOpen() const = 0;
  /// False when it could not be opened. Only http, https and mailto links ever are.
  virtual bool Open(const std::string& url) = 0;
  /// A page that ships with the game, in the system's browser. Only one under the assets opens.
  virtual bool OpenPage(const std::string& path) = 0;
};

/// Its stand-in is "vibration".
class IVibrator {
 public:
  virtual ~IVibrator() = default;
  virtual void Vibrate() = 0;
};

enum class ShareResult { Cancelled, Done };
TRESK_ENUM_NAMES(ShareResult, Cancelled, Done);

/// Its stand-in is "share", and offers to copy what would be shared.
class IShareSheet {
 public:
  virtual ~IShareSheet() = default;
  /// Either may be empty. Completes when the sheet has closed.
  virtual Task<ShareResult> Share(std::string text, std::string url) = 0;
};

ILinkOpener& Links();
/// Whether the desktop has the `xdg-open` that opens links, on the PATH.
bool DesktopOpensLinks();
IVibrator& Vibrator();
IShareSheet& ShareSheet();

}  // namespace tresk::sdk
