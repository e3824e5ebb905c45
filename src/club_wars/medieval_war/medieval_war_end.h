#pragma once

#include "club_wars/medieval_war/medieval_war_controller.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Text;
}
namespace tresk::clubs {
class EmblemFiller;
}
namespace tresk::ui {
class TimerController;
}
namespace tresk::store {
class ExtendedPrizeFiller;
}

namespace tresk::club_wars {

/// The end of a war: the round's clubs by rank, victory or defeat, and the final chest for a
/// player with enough attacks. Follows every context that the controller publishes.
class MedievalWarEventEndPanelFiller : public Component {
 public:
  /// One row of the ranking, for the club at its place in the order of the ranks.
  class LeaderboardElement : public Component {
   public:
    void Fill(const MedievalWarTeamData& teamData);

    int place = 0;  ///< The row's place, from the top.
    Node container;
    Handle<Text> rankNumber;  ///< The rank of the club that the row shows.
    Node selected;
    Handle<clubs::EmblemFiller> emblem;
    Handle<Text> teamName;
    Handle<Text> health;
  };

  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<MedievalWarContext> context);
  void OnClick_Redeem();

  List<Handle<LeaderboardElement>> elements;
  Node victoryTitle;
  Node victoryButton;
  Node defeatTitle;
  Node defeatMessage;
  Node cannotRedeemMessage;
  Node timer;

 private:
  void Updated(const Ref<navigation::IPanelContext>& context);
};

/// Counts down to the end of the war's visibility.
class MedievalWarEndEventTimer : public Component {
 public:
  void Fill(Ref<MedievalWarContext> context);

  Handle<ui::TimerController> endEventTimer;
};

/// The final prizes by rank, one prize row per rank that the screen shows.
class MedievalWarPrizePopupFiller : public Component {
 public:
  struct Fillers {
    int rank = 0;
    Handle<store::ExtendedPrizeFiller> filler;
  };

  void Fill(Ref<MedievalWarContext> context);

  List<Fillers> fillers;
};

/// The ranking, the result and the chest, for the visibility screen once the war has ended.
Node BuildMedievalWarEventEnd(Node parent);
void BuildMedievalWarPrizePopup(Node popup);

}  // namespace tresk::club_wars
