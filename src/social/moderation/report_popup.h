#pragma once

#include <string>

#include "navigation/contexts/panel_context.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/text/text.h"
#include "platform/engine/tween/tween.h"
#include "social/moderation/ban_hammer_controller.h"

namespace tresk::social {

inline constexpr char kReportPopup[] = "ReportPopup";

/// Whom "ReportPopup" reports.
struct BanHammerReportPanelContext : RefCounted, navigation::IPanelContext {
  BanHammerReportPanelContext(std::string id, std::string name)
      : targetPlayerId(std::move(id)), targetPlayerName(std::move(name)) {}

  std::string targetPlayerId;
  std::string targetPlayerName;
};

/// One reason that a report may give, with its check mark.
class BanHammerOptionFiller : public Component {
 public:
  void Fill(bool isSelected);
  void SetSelected(bool selected, bool animated);
  void OnClick();

  BanHammerReportTypes banReportType = BanHammerReportTypes::none;
  Node check;
  Handle<Text> reportReason;
  Event<BanHammerReportTypes> OnElementClicked;

 private:
  Tween seq_;
};

/// "ReportPopup": the reasons, and today's reports against the limit.
class BanHammerReportPopupFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void OnElementSelected(BanHammerReportTypes type);
  /// Sends the report; any answer of the server closes the popup.
  void BanUser();

  void OnEnable() override;
  void OnDisable() override;

  Handle<Text> counterText;
  Handle<Text> playerText;
  List<Handle<BanHammerOptionFiller>> banOptions;
  std::string targetPlayerId;
  BanHammerReportTypes targetBanReportType = BanHammerReportTypes::none;
  Ref<BanHammerReportPanelContext> currentContext;

 private:
  Promise<> Report(std::string playerId, BanHammerReportTypes type);
};

void BuildReportPopup(Node popup);

}  // namespace tresk::social
