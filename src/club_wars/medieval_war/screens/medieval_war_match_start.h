#pragma once

#include <string>

#include "club_wars/medieval_war/medieval_war_controller.h"
#include "data/user/team_user_data.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/tween/tween.h"

namespace tresk {
class Text;
}
namespace tresk::clubs {
class EmblemFiller;
}
namespace tresk::store {
class CurrencyPanel;
}

namespace tresk::club_wars {

class MedievalWarAttackGemsFiller;

inline constexpr char kMedievalWarMatchStartOverlay[] = "MedievalWarMatchStartOverlay";

/// One rival castle to choose before the match.
class MedievalWarMatchStartTeamElementFiller : public Component {
 public:
  void Fill(const std::string& teamId, const data::EmblemData& emblem, const std::string& teamName,
            int health, bool isSelected);
  void SetSelected(bool selected, bool animated);
  void OnClick();

  std::string currentId;
  Handle<clubs::EmblemFiller> emblem;
  Handle<Text> teamName;
  Node checkMark;
  Handle<Text> health;
  Node mainContent;
  Event<const std::string&> OnElementClicked;

 private:
  Tween selection_;
};

/// Chooses the rival to attack, shows what the war table costs now, and starts the match.
class MedievalWarMatchStartOverlayFiller : public Component {
 public:
  void OnDisable() override;
  void Fill(Ref<MedievalWarContext> context);
  void OnElementSelected(const std::string& clubId);
  void StartMatchmaking();
  Ref<MedievalWarConfig> Config() const { return CurrentMedievalWarConfig(); }
  MedievalWarController& Controller() const { return Shared<MedievalWarController>(); }

  Handle<MedievalWarAttackGemsFiller> attackGems;
  Handle<Text> bombCost;
  Handle<store::CurrencyPanel> tokenCost;
  List<Handle<MedievalWarMatchStartTeamElementFiller>> fillers;
  Node boostContainer;
  Handle<Text> boostMultiplier;

  std::string currentIdSelected;
  Ref<MedievalWarContext> currentContext;

 private:
  MedievalWarTableCostConfig Cost() const;
};

void BuildMedievalWarMatchStartOverlay(Node popup);

/// A war match's price, in bombs and in tokens, as a row that the two views show.
void BuildMedievalWarMatchCost(Node parent, Handle<Text>& bombCost,
                               Handle<store::CurrencyPanel>& tokenCost);
void ShowMedievalWarMatchCost(const MedievalWarTableCostConfig& cost, Text& bombCost,
                              const Handle<store::CurrencyPanel>& tokenCost);

}  // namespace tresk::club_wars
