#pragma once

#include "navigation/contexts/caching_context_provider.h"
#include "navigation/remote_popups/popup_toolbox_client.h"
#include "platform/engine/scene/component.h"

namespace tresk::navigation {

/// Holds the game's client of the popup service. Its address, key and token are the settings
/// "popups.url" (the game server by default), "popups.apiKey" and "popups.accessToken".
class PopupToolboxManager : public Component {
 public:
  void Start() override;
  bool Ready() const { return static_cast<bool>(client_); }

  Promise<List<PopupData>> GetPopupData(std::string popupClass);
  void LogPopupData(const List<PopupData>& popups) const;

  bool debug = false;
  /// Whether the game talks to its live server; the popups then come from the "live" stage.
  Func<bool()> isLiveServer;

 private:
  Ref<PopupToolboxClient> client_;
};

struct PopupDataPanelContext : RefCounted, IPanelContext {
  Optional<PopupData> First() const { return popups.At(0); }

  List<PopupData> popups;
};

/// Its argument is the class of the popups.
class PopupDataContextProvider
    : public ArgsAwareCachingPanelContextProvider<PopupDataPanelContext,
                                                  StringPanelContextProviderArgs> {
 protected:
  Promise<Ref<PopupDataPanelContext>> DoGetContext(
      Ref<StringPanelContextProviderArgs> args) override;
};

}  // namespace tresk::navigation
