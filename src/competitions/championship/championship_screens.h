#pragma once

#include <string>

#include "navigation/authorities/authority.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/date_time.h"
#include "platform/base/optional.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Animator;
class Text;
}  // namespace tresk

// The championship's screens: the popup that announces a coming championship, and its rules.
namespace tresk::competitions {

class DivisionCrestElementFiller;

inline constexpr char kChampionshipIncomingPopup[] = "ClubDivisionChampionshipIncomingPopup";
inline constexpr char kTeamChampionshipInfoPanel[] = "TeamChampionshipInfoPanel";

/// Whether home keeps the coming championship's announcement to itself: the driver's
/// "championship-popups off".
bool& ChampionshipPopupsHeld();

/// Announces a coming championship at home: once when it shows, and once more in the last tenth
/// of the wait before it starts.
class ClubDivisionChampionshipIncomingPopupAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  static constexpr const char* DisplayCountKey = "ChampionshipIncomingPopup_DisplayCount";

  float Priority() const override { return 965; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint& entryPoint,
                                         navigation::AuthorityRunner& runnerInstance) override;
  void ShowPopup(bool isAboutToBegin);
  /// Whether a home entry at `now` announces the championship, and if so whether as about to
  /// begin (in the last tenth of the time between its showing and its start); `count` is how
  /// many announcements of it have been shown.
  static Optional<bool> AnnouncementDue(DateTime now, DateTime visibleStart, DateTime activeStart,
                                        int count);

 protected:
  List<std::string> RelatedPanelNames() const override { return {kChampionshipIncomingPopup}; }
};

/// "ClubDivisionChampionshipIncomingPopup".
class ClubDivisionChampionshipIncomingPopupFiller : public Component {
 public:
  void Fill(const Ref<navigation::IPanelContext>& ctx);
  void ClosePopup();
  void GoToDivisions();

  Handle<Animator> animatorHeader;
  Handle<DivisionCrestElementFiller> divisionCrestElementFiller;
  Handle<Text> labelDate;
  Handle<Text> labelTitle;
};

/// "TeamChampionshipInfoPanel": the championship's rules, the third with the prison's figures.
class ClubDivisionChampionshipInfoPopupFiller : public Component {
 public:
  void Fill(const Ref<navigation::IPanelContext>& context);

  std::string phraseName = "Championship_Rule3";
  Handle<Text> rule3InfoTextArea;
  std::string rule3FallbackText =
      "Le ultime {0} squadre finiranno in prigione e partiranno con {1} punti di penalità";
};

void BuildClubDivisionChampionshipIncomingPopup(Node popup);
void BuildTeamChampionshipInfoPanel(Node popup);

}  // namespace tresk::competitions
