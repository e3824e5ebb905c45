#include "platform/sdk/device_services.h"

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/static.h"
#include "platform/base/text.h"
#include "platform/engine/services/asset_files.h"
#include "platform/engine/services/clipboard.h"
#include "platform/engine/services/localization.h"
#include "platform/sdk/stand_in.h"

namespace tresk::sdk {
namespace {

bool IsOpenable(const std::string& url) {
  const auto hasScheme = [&](const char* scheme) { return StartsWithIgnoreCase(url, scheme); };
  return std::ranges::any_of(std::array{"http://", "https://", "mailto:"}, hasScheme) &&
         std::ranges::none_of(ToCodePoints(url), IsControl);
}

// As one argument, with no shell between. Under test nothing is launched.
bool HandToDesktop(const std::string& url) {
  if (Clock::IsStepped()) return true;
  if (!DesktopOpensLinks()) {
    LogWarning("No xdg-open on the PATH to open links with");
    return false;
  }
  return SDL_OpenURL(url.c_str()) == 0;
}

class LocalLinkOpener : public ILinkOpener {
 public:
  bool CanOpen() const override {
    const StandIn standIn("links");
    // Succeed and Silent both count as yes, since a call that returns at once cannot leave its
    // answer open.
    if (standIn.GetReply() != Reply::Usual) return standIn.GetReply() != Reply::Fail;
    return Clock::IsStepped() || DesktopOpensLinks();
  }

  bool Open(const std::string& url) override {
    if (!IsOpenable(url)) {
      LogWarning("Refused to open a link that is not http, https or mailto");
      return false;
    }
    const StandIn standIn("links");
    standIn.Record(url);
    if (standIn.GetReply() != Reply::Usual) return standIn.GetReply() != Reply::Fail;
    return HandToDesktop(url);
  }

  bool OpenPage(const std::string& path) override {
    // Both paths are resolved first, so that ".." parts and symbolic links are judged by where
    // they lead and not by how they are written.
    const auto root = std::filesystem::weakly_canonical(AssetFiles::Root());
    const auto page = std::filesystem::weakly_canonical(path);
    // The comparison goes part by part, not by characters: with the root /game/assets,
    // /game/assets/a.html uses up the whole root and passes, while /game/assets2/a.html differs in
    // the last part and is refused.
    const auto [end, _] = std::ranges::mismatch(root, page);
    if (end != root.end() || !std::filesystem::is_regular_file(page)) {
      LogWarning("Refused to open a page that does not ship with the game");
      return false;
    }
    const std::string url = "file://" + Replace(page.string(), " ", "%20");
    const StandIn standIn("links");
    standIn.Record(url);
    if (standIn.GetReply() != Reply::Usual) return standIn.GetReply() != Reply::Fail;
    return HandToDesktop(url);
  }
};

class LocalVibrator : public IVibrator {
 public:
  void Vibrate() override { StandIn("vibration").Record("Vibrate"); }
};

class LocalShareSheet : public RefCounted, public IShareSheet {
 public:
  Task<ShareResult> Share(std::string text, std::string url) override {
    // Trimming takes off the line break that is left at one end when the text or the link is
    // empty.
    const std::string content = Trim(text + "\n" + url);
    const StandIn standIn("share");
    standIn.Record(content);
    const bool accepted = co_await standIn.Ask({.title = Localization::Text("System_Share"),
                                                .message = content,
                                                .accept = Localization::Text("System_Copy"),
                                                .decline = Localization::Text("System_Cancel")});
    if (!accepted) co_return ShareResult::Cancelled;
    Clipboard::SetText(content);
    co_return ShareResult::Done;
  }
};

}  // namespace

// SDL hands a link to `xdg-open` and answers that it opened even when there is none.
bool DesktopOpensLinks() {
  const char* path = std::getenv("PATH");
  const auto found = [](const std::string& folder) {
    // An empty entry is skipped, as it would otherwise look for "/xdg-open" in the root folder.
    return !folder.empty() && access((folder + "/xdg-open").c_str(), X_OK) == 0;
  };
  // An unset PATH gives a null pointer, which must not become a string; it counts as empty and the
  // answer is false.
  return std::ranges::any_of(Split(path ? path : "", ':'), found);
}

ILinkOpener& Links() { return Singleton<LocalLinkOpener>(); }

IVibrator& Vibrator() { return Singleton<LocalVibrator>(); }

IShareSheet& ShareSheet() { return Singleton<LocalShareSheet>(); }

}  // namespace tresk::sdk
