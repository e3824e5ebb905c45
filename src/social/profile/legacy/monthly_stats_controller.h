#pragma once

#include <string>

#include "navigation/legacy/animated_nav_panel.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "social/profile/monthly_stats.h"

namespace tresk {
class Image;
class ScrollRect;
class Scrollbar;
class Text;
}  // namespace tresk

namespace tresk::social {

inline constexpr char kMonthlyStatsScreen[] = "MonthlyStatsScreen";

struct VariationOptions {
  Color foreground;
  Color background;
  std::string icon;
};

/// One statistic of the older screen.
struct MonthlyStatsElement {
  std::string name;
  Handle<Text> value;
  Handle<Text> differenceValue;
  Handle<Image> differenceBg;
  Handle<Image> differenceIcon;
};

/// The older full-screen summary of a month. No button leads to it: entered, it shows the newest
/// summary of the inbox, if there is one.
class MonthlyStatsController final : public navigation::AnimatedNavPanel {
 public:
  Promise<> OnEnter() override;

  /// Leaves the personal elements it has no field for as they are.
  void Init(const std::string& title, const std::string& subtitle,
            const Optional<MonthlyStatsPersonalData>& personal,
            const Optional<MonthlyStatsGlobalData>& global);
  void ScrollToTop();
  void OrientationManager_OrientationChanged() { ScrollToTop(); }
  void SetChangeContainer(const std::string& change, int direction,
                          const MonthlyStatsElement& element);
  void SetDifferenceActive(bool active, const MonthlyStatsElement& element);

  VariationOptions increase, decrease, same;
  Handle<Image> titleIcon;
  Handle<Text> titleLabel;
  Handle<Text> subTitleLabel;
  List<MonthlyStatsElement> personalElements;
  List<MonthlyStatsElement> globalElements;
  Handle<ScrollRect> scrollRect;
  Handle<Scrollbar> scrollBar;
  /// Shown while the inbox holds no summary.
  Node emptyLabel;
};

void BuildMonthlyStatsScreen(Node panel);

}  // namespace tresk::social
