#pragma once

#include <string>

#include "foundation/preferences/persistent_property.h"
#include "match/table/table_objects.h"
#include "platform/base/static.h"
#include "rules/igame.h"

namespace tresk::match {

class TableTutorialElement;

class TreskCardsManagerMono;

/// The table of a scripted tutorial. During the first hand it shows, turn by turn, the step that
/// tells the player which cards to look at and which one to play, leaves only those playable, and
/// reports each step of the match to analytics.
class TutorialTableGameObject : public NewTableGameObject {
 public:
  struct TutorialInfo {
    /// The match's turn at which it shows.
    int turn = 0;
    List<Node> objects;
    List<Handle<TableTutorialElement>> animatedObjects;
    bool disableTable = false;
    bool disableHand = false;
    /// Stay playable while the step shows.
    List<int> enableCards;
    bool shown = false;
  };

  /// Steps shown, and hands ended, in the current tutorial match.
  static const Static<int> bubblesSeen;
  static const Static<int> games;

  /// Reports a step of the access flow; the end screen also reports "home" and "left".
  void TutorialStep(const std::string& step);
  /// Shows a further step of the same turn.
  void Continue();
  /// Shows the step of the turn where the hand stands, as the table was built again on it; a step
  /// shown before is not told again.
  void ShowTheStepAsItStood();
  void SetStateForZoneCards(int zone, const std::string& state);
  void SetStateForCard(int card, const std::string& state);
  void HideAll();
  void SetActive(TutorialInfo& step, bool visible);
  void SetZone0();

  void Inject(Container& container) override;
  void Start() override;

  List<TutorialInfo> tutorials;
  Handle<FannedZone> z0;
  float z0normalArcP = 6;
  float z0normalRadiusP = 900;
  float z0normalArcL = 6;
  float z0normalMaxArcL = 30;
  float z0normalRadiusL = 900;
  float z0treskoneArcP = 5;
  float z0treskoneRadiusP = 1000;
  float z0treskoneArcL = 5;
  float z0treskoneMaxArcL = 30;
  float z0treskoneRadiusL = 1000;
  Handle<TreskCardsManagerMono> cardsManager;
  BetterPersistentInt tutorialCounter{"tutorialCounter", -1};
  List<Handle<Image>> playerDeckZoneToObscure;

 private:
  bool Scripted() const;
  void OnGameStateChange(rules::IGame& game, const rules::GameStateChangedEventArgs& args);
  void OnGameStateChangeConsumed(const rules::GameStateChangedEventArgs& args);
};

/// The table of the scripted tutorial `tutorialId`, in the look of `material`.
void BuildTutorialTable(Node node, const std::string& material, int tutorialId);

}  // namespace tresk::match
