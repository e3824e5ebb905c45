#pragma once

#include "navigation/authorities/authority.h"
#include "navigation/fillers/base_filler.h"

namespace tresk {
class Image;
}

namespace tresk::ftue {

class FTUEController;
class FTUEFlowController;
struct FTUEContext;

inline constexpr char kFtuePopup[] = "FTUE_Popup";

/// Shows the main flow's current step on the way home, and claims the moment when one was shown.
class FTUEAuthority : public navigation::CrossSceneAuthority,
                      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint>,
                      public navigation::IEntryPointHandler<navigation::ExitGamePanelEntryPoint> {
 public:
  float Priority() const override { return 1175; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner&) override;
  navigation::AuthorityDirective Execute(const navigation::ExitGamePanelEntryPoint&,
                                         navigation::AuthorityRunner&) override;
  navigation::AuthorityDirective Execute();

  Handle<FTUEFlowController> controller;
};

/// Opens "FTUE_Popup" at home while the first run has something to show: the first match for a
/// flow that is not over, or else the welcome of the 2023 generation.
class FTUEAuthority_New
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  float Priority() const override { return 1500; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner&) override;
  navigation::AuthorityDirective Execute(const navigation::ExitGamePanelEntryPoint&,
                                         navigation::AuthorityRunner&);
  navigation::AuthorityDirective Execute();

  Handle<FTUEFlowController> controller2020;
  Handle<FTUEController> controller2023;
};

/// Opens "FTUE_Popup" when it is enabled, unless the flow is over.
class FTUE_Opener : public Component {
 public:
  void OnEnable() override;

  Handle<FTUEFlowController> controller;
};

/// "FTUE_Popup": the first match of a flow that is not over, or the 2023 welcome; it goes back by
/// itself when the welcome was seen. Its context is the player's named steps.
class FTUEPanelFiller : public navigation::BaseFiller<FTUEContext> {
 public:
  Handle<FTUEFlowController> controller2020;
  Handle<FTUEController> controller2023;
  Handle<Image> seasonHeader;
  Node ftue2020;
  Node ftue2023;
  /// The invitation's words, which name the tutorial that Play starts.
  Handle<Text> invitationTitle;
  Handle<Text> invitationMessage;

 protected:
  void CustomFill() override;

 private:
  void ShowInvitation();
  void ShowSeasonHeader();
  /// Nothing is left to show: the popup closes once it has finished opening.
  Task<> CloseOnceOpen();
};

void BuildFtuePopup(Node popup);

}  // namespace tresk::ftue
