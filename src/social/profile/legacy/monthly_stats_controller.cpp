/*
 * Shows the newest monthly summary of the inbox on a full screen. BuildMonthlyStatsScreen lays out
 * the rows and stores their handles in the controller; on entry the controller looks for the
 * newest summary, turns it into a context and lets Init write the values. Rows and data meet by
 * name, so the names in the builder, in Init and in MonthlyStatsPersonalData::Field have to agree.
 */
#include "social/profile/legacy/monthly_stats_controller.h"

#include "foundation/services/service_locator.h"
#include "navigation/screens.h"
#include "platform/base/task.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "platform/engine/scroll/scrollbar.h"
#include "platform/engine/text/text.h"
#include "support/inbox/notifications_manager.h"
#include "ui/kit/kit.h"

namespace tresk::social {
namespace {

// A change with exactly this text means there is nothing to compare with, and the difference badge
// stays hidden.
constexpr const char* kNotComparable = "NA";

/// The inbox's newest summary; none when the inbox cannot be read.
Task<Ref<MonthlyStatsNotification>> NewestSummary() {
  const auto inbox = ServiceLocator::NotificationsManager();
  if (!inbox) co_return nullptr;
  // Settled turns a failed request into an empty result instead of an exception, so an unreadable
  // inbox ends as "no summary" and the screen still opens.
  const auto list = co_await Settled(inbox->GetTypedContext());
  if (!list) co_return nullptr;
  Ref<MonthlyStatsNotification> newest;
  for (const auto& entry : list.Value()->Notifications) {
    const auto summary = entry.As<MonthlyStatsNotification>();
    // The cast gives null for the inbox's other kinds of notification, which are passed over like
    // deleted summaries.
    if (!summary || summary->Deleted()) continue;
    // The comparison is strict, so of two summaries created at the same moment the one met first
    // stays.
    if (!newest || summary->Created() > newest->Created()) newest = summary;
  }
  co_return newest;
}

void SetValue(const MonthlyStatsElement& element, const std::string& value) {
  if (element.value) element.value->SetText(Text::Literal(value));
}

}  // namespace

Promise<> MonthlyStatsController::OnEnter() {
  // The panel is filled before the base class's OnEnter runs. Without a summary Init is not
  // called, so the rows keep the "-" they were built with and the empty label shows.
  const auto summary = co_await NewestSummary();
  if (emptyLabel) emptyLabel.SetActive(!summary);
  if (summary) {
    const auto context = summary->Context();
    Init(context->title, context->subtitle, context->personal, context->global);
  }
  ScrollToTop();
  co_await AnimatedNavPanel::OnEnter();
}

void MonthlyStatsController::Init(const std::string& title, const std::string& subtitle,
                                  const Optional<MonthlyStatsPersonalData>& personal,
                                  const Optional<MonthlyStatsGlobalData>& global) {
  if (titleLabel) titleLabel->SetText(Text::Literal(title));
  if (subTitleLabel) subTitleLabel->SetText(Text::Literal(subtitle));
  for (const auto& element : personalElements) {
    if (!personal) break;
    for (const char* name : {"match", "coins", "treske", "settebello"}) {
      if (element.name != name) continue;
      // Field knows all four names of this list, so the result can be read without a check. A name
      // added here has to be added there too.
      const auto field = personal->Field(name);
      SetValue(element, field->value);
      SetChangeContainer(field->change, field->direction, element);
    }
  }
  for (const auto& element : globalElements) {
    if (!global) break;
    // Global figures are plain values without a change or direction, so their badges stay as the
    // builder left them, hidden.
    if (element.name == "coins") SetValue(element, global->coins);
    if (element.name == "treske") SetValue(element, global->treske);
  }
}

void MonthlyStatsController::ScrollToTop() {
  // Position 1 is the top of the list, 0 the bottom.
  if (scrollBar) scrollBar->SetValue(1);
  if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
}

void MonthlyStatsController::SetChangeContainer(const std::string& change, int direction,
                                                const MonthlyStatsElement& element) {
  if (change == kNotComparable) return SetDifferenceActive(false, element);
  // The parts are switched on first and off again below if the direction is not -1, 0 or 1. A
  // change with direction -1 gets the colours and icon of decrease; with direction 2 the badge
  // disappears.
  SetDifferenceActive(true, element);
  if (element.differenceValue) element.differenceValue->SetText(Text::Literal(change));
  const VariationOptions* options = direction == 0    ? &same
                                    : direction == 1  ? &increase
                                    : direction == -1 ? &decrease
                                                      : nullptr;
  if (!options) return SetDifferenceActive(false, element);
  if (element.differenceBg) element.differenceBg->color = options->background;
  if (element.differenceValue) element.differenceValue->color = options->foreground;
  if (element.differenceIcon) element.differenceIcon->SetSprite(kit::SpriteNamed(options->icon));
}

void MonthlyStatsController::SetDifferenceActive(bool active, const MonthlyStatsElement& element) {
  // A handle that is not set yields an empty Node, which the loop skips, so an element may lack
  // some of its parts.
  for (const Node& part : {element.differenceBg ? element.differenceBg->GetNode() : Node(),
                           element.differenceIcon ? element.differenceIcon->GetNode() : Node(),
                           element.differenceValue ? element.differenceValue->GetNode() : Node()}) {
    if (part) part.SetActive(active);
  }
}

namespace {

MonthlyStatsElement Element(MonthlyStatsController& screen, Node parent, const std::string& prefix,
                            const std::string& name) {
  const auto row = kit::Row(parent, prefix + "_" + name, {.gap = 10});
  kit::AsListRow(row.node);
  kit::Body(row, "Name", Format("MonthlyStats_{0}", name), {.align = kit::Align::Left}).Grow();
  MonthlyStatsElement element{.name = name};
  element.value = kit::Number(row, "Value", kit::Literal("-")).Width(150);
  const auto badge = kit::Area(row, "Difference", {140, 44});
  element.differenceBg = kit::Picture(badge, "Background", "ui/shapes/rounded_small").Fill();
  const auto line = kit::Row(badge, "Line", {.gap = 4}).Fill();
  element.differenceIcon = kit::Glyph(line, "Icon", "up", {.size = 26});
  element.differenceValue = kit::Caption(line, "Change", {}, {.oneLine = true});
  // This has to follow the assignments above, since it reaches the badge through the element's
  // handles. It hides the background, icon and text but not the area around them.
  screen.SetDifferenceActive(false, element);
  return element;
}

}  // namespace

void BuildMonthlyStatsScreen(Node panel) {
  const auto frame = kit::PanelFrame(panel, {.title = "MonthlyStats_PopupTitle"});
  auto& screen = panel.Add<MonthlyStatsController>();
  screen.animator = frame.animator;
  // The order is foreground, background, icon: an increase is cream on green with the "up" glyph.
  screen.increase = {kit::color::kCream, kit::color::kGreen, "up"};
  screen.decrease = {kit::color::kCream, kit::color::kRed, "down"};
  screen.same = {kit::color::kInk, kit::color::kGold, "minus"};
  const auto head = kit::Card(frame, "Head", {.gap = 4});
  screen.titleIcon = kit::Glyph(head, "TitleIcon", "chart", {.size = 48});
  screen.titleLabel = kit::Heading(head, "MonthTitle");
  screen.subTitleLabel = kit::Caption(head, "Subtitle", {}, {.tone = kit::Tone::Muted});
  screen.emptyLabel = kit::Body(head, "None", "MonthlyStats_None").node;
  const auto list = kit::ScrollList(frame, "Stats", {.gap = 6});
  screen.scrollRect = list;
  // The name serves three times: "match" gives the node "Personal_match", the label key
  // "MonthlyStats_match" and the name Init looks for.
  for (const char* name : {"match", "coins", "treske", "settebello"}) {
    screen.personalElements.Add(Element(screen, list, "Personal", name));
  }
  kit::Heading(list, "GlobalTitle", "MonthlyStats_Global");
  for (const char* name : {"coins", "treske"}) {
    screen.globalElements.Add(Element(screen, list, "Global", name));
  }
}

}  // namespace tresk::social
