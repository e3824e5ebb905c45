/*
 * Builds the popup for a month's statistics: a card whose scrolling list holds ten personal rows,
 * then a heading and two global ones. A row carries its own filler component, wired here to its
 * texts and badge, and the popup's filler gathers the rows in the order they are built.
 */
#include "navigation/screens.h"
#include "social/profile/monthly_stats.h"
#include "ui/kit/kit.h"

namespace tresk::social {
namespace {

using StatType = MonthlyStatsElementFiller::StatType;

// The prefix keeps apart a statistic that exists in both groups: coins gives the nodes
// "Personal_coins" and "Global_coins", while both share the text key "MonthlyStats_coins".
Handle<MonthlyStatsElementFiller> Stat(Node parent, const std::string& name, StatType type) {
  const auto prefix = type == StatType::PERSONAL ? "Personal" : "Global";
  const auto row = kit::Row(parent, std::string(prefix) + "_" + name, {.gap = 10});
  auto& filler = row.Add<MonthlyStatsElementFiller>();
  filler.statName = name;
  filler.statType = type;
  // The order is that of the struct's fields: foreground, background, icon.
  filler.increase = {kit::color::kCream, kit::color::kGreen, "up"};
  filler.decrease = {kit::color::kCream, kit::color::kRed, "down"};
  filler.same = {kit::color::kInk, kit::color::kGold, "minus"};
  kit::Body(row, "Name", Format("MonthlyStats_{0}", name), {.align = kit::Align::Left}).Grow();
  filler.value = kit::Number(row, "Value").Width(150);
  const auto badge = kit::Area(row, "Difference", {140, 44});
  filler.differenceBg = kit::Picture(badge, "Background", "ui/shapes/rounded_small").Fill();
  const auto line = kit::Row(badge, "Line", {.gap = 4}).Fill();
  filler.differenceIcon = kit::Glyph(line, "Icon", "up", {.size = 26});
  filler.differenceValue = kit::Caption(line, "Change", {}, {.oneLine = true});
  filler.SetDifferenceActive(false);
  return filler;
}

}  // namespace

void BuildMonthlyStatsPopup(Node popup) {
  auto& filler = navigation::AddFiller<MonthlyStatsPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "MonthlyStats_PopupTitle", .width = 680});
  filler.title = kit::Heading(card, "MonthTitle");
  filler.subtitle = kit::Caption(card, "Subtitle", {}, {.tone = kit::Tone::Muted});
  const auto list = kit::ScrollList(card, "Stats", {.gap = 6}).Height(720);
  // These names match the fields of MonthlyStatsPersonalData, whose Field gives none for another
  // name.
  for (const char* name : {"match", "coins", "treske", "settebello", "wins", "draws", "losts",
                           "denari", "primiera", "carte"}) {
    filler.fillers.Add(Stat(list, name, StatType::PERSONAL));
  }
  kit::Heading(list, "GlobalTitle", "MonthlyStats_Global");
  for (const char* name : {"coins", "treske"}) {
    filler.fillers.Add(Stat(list, name, StatType::GLOBAL));
  }
}

}  // namespace tresk::social
