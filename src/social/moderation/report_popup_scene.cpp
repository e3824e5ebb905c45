/*
 * Builds the node tree of the report popup and wires it to its filler. Option makes one tappable
 * row for a report type and returns the component that holds that type, its check glyph and its
 * reason label. BuildReportPopup collects these in the filler's banOptions, beside the handles for
 * the player and counter texts. No text is passed here for the player, the counter or the reasons;
 * the builder hands over just the places for them.
 */
#include "navigation/screens.h"
#include "social/moderation/report_popup.h"
#include "ui/kit/kit.h"

namespace tresk::social {
namespace {

Handle<BanHammerOptionFiller> Option(Node parent, std::string name, BanHammerReportTypes type) {
  const auto row = kit::ListRow(parent, std::move(name));
  auto& option = row.Add<BanHammerOptionFiller>();
  option.banReportType = type;
  const auto line = kit::AsRow(row.node, {.gap = 14, .padding = Insets::Symmetric(16, 10)});
  const auto box = kit::Well(line, "Box").Size(52, 52);
  option.check = kit::Glyph(box, "Check", "check").node;
  option.reportReason = kit::Body(line, "Reason", {}, {.align = kit::Align::Left}).Grow();
  kit::Tappable(row.node, {option, &BanHammerOptionFiller::OnClick});
  return option;
}

}  // namespace

void BuildReportPopup(Node popup) {
  auto& filler = navigation::AddFiller<BanHammerReportPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "BanHammer_ReportPopup_Title"});
  filler.playerText = kit::Body(card, "Player");
  const auto options = kit::Column(card, "Options", {.gap = 8});
  // The type is tied to the row here: a tap on "ChatAbuse" reaches the option that carries
  // CHAT_ABUSE, whatever its label says.
  filler.banOptions.Add(Option(options, "ChatAbuse", BanHammerReportTypes::CHAT_ABUSE));
  filler.banOptions.Add(Option(options, "Cheating", BanHammerReportTypes::CHEATING_SUSPECT));
  const auto counter = kit::Row(card, "Reports", {.gap = 8});
  kit::Caption(counter, "Title", "BanHammer_ReportPopup_Counter", {.tone = kit::Tone::Muted});
  filler.counterText = kit::Number(counter, "Counter");
  const auto buttons = kit::Row(card, "Buttons", {.even = true});
  kit::SecondaryButton(buttons, "Cancel",
                       {.label = "Modal_Cancel", .onClick = navigation::GoesBack()});
  kit::Button(buttons, "Confirm",
              {.label = "BanHammer_ReportPopup_Confirm",
               .icon = "flag",
               .hue = kit::Hue::Red,
               .onClick = {filler, &BanHammerReportPopupFiller::BanUser}});
}

}  // namespace tresk::social
