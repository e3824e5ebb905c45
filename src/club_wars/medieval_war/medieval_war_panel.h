#pragma once

#include <string>

#include "club_wars/medieval_war/medieval_war_controller.h"
#include "platform/engine/scene/component.h"
#include "ui/kit/kit.h"

namespace tresk::club_wars {

/// One castle of the round: its club, its health and, for a rival, the attack.
class MedievalWarCastleRow : public Component {
 public:
  void Fill(const MedievalWarTeamData& team, int maxHp, bool own);
  void Attack();
  void Repair();

  Handle<Text> clubName;
  Handle<Text> health;
  Handle<tresk::Slider> healthBar;
  Handle<Text> status;
  Node attackButton;
  Node ownMark;
  Node repairButton;
  std::string clubId;
  MedievalWarCastleStatus castleStatus = MedievalWarCastleStatus::idle;
};

/// The war: the round's castles, the player's bombs and the way to attack. Follows every context
/// that the controller publishes.
class MedievalWarPanelFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<MedievalWarContext> context);
  void OpenStore();
  void OpenInfo();

  Handle<Text> bombs;
  Handle<Text> subtitle;
  List<Handle<MedievalWarCastleRow>> castles;
  Handle<Component> ladder;
  Handle<Component> gems;

 private:
  void Updated(const Ref<navigation::IPanelContext>& context);
};

/// What the player sees of a war that is not theirs to play now: starting, ended, or out of reach.
class MedievalWarVisibilityPanelFiller : public Component {
 public:
  void Fill(Ref<MedievalWarContext> context);

  Handle<Text> message;
  Node eventEnd;
  Node prizesButton;
};

void BuildMedievalWarPanel(Node panel);
void BuildMedievalWarVisibilityPanel(Node panel);
void BuildMedievalWarHomeButton(Node node);

}  // namespace tresk::club_wars
