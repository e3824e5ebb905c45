#pragma once

#include "club_wars/medieval_war/medieval_war_controller.h"
#include "ftue/tours/feature_ftue_controller.h"
#include "ftue/tours/feature_ftue_elements.h"
#include "ftue/tours/feature_ftue_popup_filler.h"

namespace tresk {
class GridLayoutGroup;
class Text;
}  // namespace tresk

namespace tresk::club_wars {

class MedievalWarCastleFiller;

inline constexpr char kMedievalWarFtuePopup[] = "MedievalWarFTUE_Popup";

/// The steps of the war's tour; each is stored under its name once seen.
enum class MEDIEVALWAR_STEP {
  NONE = 0,
  MEDIEVALWAR_STEP_BOMB_00 = 1,
  MEDIEVALWAR_STEP_BOMB_01 = 2,
  MEDIEVALWAR_STEP_ATTACK = 3,
  MEDIEVALWAR_STEP_ATTACK_SUCCESS_00 = 4,
  MEDIEVALWAR_STEP_ATTACK_SUCCESS_01 = 5,
  MEDIEVALWAR_STEP_DEFENSE_00 = 6,
  MEDIEVALWAR_STEP_DEFENSE_01 = 7,
  MEDIEVALWAR_STEP_REPAIR_00 = 8,
  MEDIEVALWAR_STEP_REPAIR_01 = 9,
  MEDIEVALWAR_STEP_INTERMEDIATE_00 = 10,
  MEDIEVALWAR_STEP_DRAGON_00 = 11,
};
TRESK_ENUM_NAMES(MEDIEVALWAR_STEP, NONE, MEDIEVALWAR_STEP_BOMB_00, MEDIEVALWAR_STEP_BOMB_01,
                 MEDIEVALWAR_STEP_ATTACK, MEDIEVALWAR_STEP_ATTACK_SUCCESS_00,
                 MEDIEVALWAR_STEP_ATTACK_SUCCESS_01, MEDIEVALWAR_STEP_DEFENSE_00,
                 MEDIEVALWAR_STEP_DEFENSE_01, MEDIEVALWAR_STEP_REPAIR_00,
                 MEDIEVALWAR_STEP_REPAIR_01, MEDIEVALWAR_STEP_INTERMEDIATE_00,
                 MEDIEVALWAR_STEP_DRAGON_00);

/// Which step of the war's tour shows now: each when the war first reaches what it explains, and
/// only to an active member of a club of the round.
class MedievalWarFtueController
    : public ftue::FeatureFTUEControllerBase<MedievalWarContext, MEDIEVALWAR_STEP> {
 public:
  MedievalWarFtueController();

  bool FlowEnabled() override { return true; }
  bool FlowCompleted() override;
  MEDIEVALWAR_STEP GetStep(const Ref<MedievalWarContext>& ctx) override;
  bool CheckStep(MEDIEVALWAR_STEP stepId, const Ref<MedievalWarContext>& ctx) override;
};

/// The view of one step.
class MedievalWarFtueElement : public ftue::FeatureFtueElementBase<MEDIEVALWAR_STEP> {
 public:
  MEDIEVALWAR_STEP StepId() const override { return stepId; }
  MEDIEVALWAR_STEP stepId = MEDIEVALWAR_STEP::NONE;
};

/// The tour's popup over the war's panel: the player's bombs and the round's castles, with the
/// step of the moment.
class MedievalWarFtuePopupFiller
    : public ftue::FeatureFtuePopupFillerBase<MedievalWarContext, MEDIEVALWAR_STEP> {
 public:
  Controller_t& Controller() override;
  MedievalWarController& MedWarController() const { return Shared<MedievalWarController>(); }
  Ref<MedievalWarConfig> Config() const { return CurrentMedievalWarConfig(); }
  void OnRepairStepButtonClick();

  Handle<Text> bombText;
  Handle<MedievalWarCastleFiller> ownCastle;
  List<Handle<MedievalWarCastleFiller>> otherCastles;
  Handle<GridLayoutGroup> castleGrid;

 protected:
  Promise<> FillInternal(Ref<MedievalWarContext> ctx) override;

 private:
  Task<> FillCastles(Ref<MedievalWarContext> ctx);
};

void BuildMedievalWarFtuePopup(Node popup);

}  // namespace tresk::club_wars
