#include <span>

#include "match/scene/game_player.h"
#include "match/scene/game_settings_controller.h"
#include "match/tutorial/host_words_place.h"
#include "match/tutorial/tutorial_balloon_workaround.h"
#include "match/tutorial/tutorial_pointer.h"
#include "match/tutorial/tutorial_table_game_object.h"
#include "platform/base/text.h"
#include "platform/engine/canvas/canvas.h"
#include "rules/zone.h"
#include "ui/kit/kit.h"

namespace tresk::match {
namespace {

/// One turn of a tutorial's script: the card that the player is shown to play, what the host
/// says about it, and, where the card could take one of several sets, the set that the host names:
/// the rest of the table stays locked, and so do the sets that take from it.
struct ScriptedTurn {
  int turn;
  int card;
  std::span<const int> takes = {};
};

// Card ids: the suit times ten plus the rank, Clubs, Cups, Golds, Swords; Ace to King. The texts
// are "Tutorial{tutorial}_Step{index}".
constexpr ScriptedTurn kTutorial1[] = {{1, 5}, {3, 14}, {5, 28}, {7, 11}, {9, 39}, {11, 29}};
// The Knight of Clubs takes nine as the Four and the Five, or as three cards, as the host says.
constexpr int kKnightTakesThreeCards[] = {21, 2, 3};
constexpr ScriptedTurn kTutorial2[] = {
    {1, 18},  {3, 35}, {5, 9}, {7, 26}, {9, 5}, {11, 21}, {13, 8, kKnightTakesThreeCards},
    {15, 29}, {17, 22}};
// The King of Golds takes the Three of Swords with either Seven: with the Seven of Golds, as the
// host says.
constexpr int kKingTakesTheSevenOfGolds[] = {32, 26};
constexpr ScriptedTurn kTutorial3[] = {{1, 29, kKingTakesTheSevenOfGolds}, {3, 36}, {5, 18}};

std::span<const ScriptedTurn> ScriptOf(int tutorial) {
  if (tutorial == 1) return kTutorial1;
  if (tutorial == 2) return kTutorial2;
  return kTutorial3;
}

// Hangs from just below the table's cards, whatever the height of the screen, on the right: clear
// of the deck and its count on the left, and with the host beside the hand.
constexpr Vector2 kHostBesideTheTable{-kit::kMargin, -56};

/// The host's balloon, between the table's cards and the hand, and the arrow over the card to play.
Node BuildStep(const Node& table, int tutorial, int index, int card, HostWordsPlace& place) {
  const Node step = kit::Layer(table, Format("Step{0}", index));
  const auto row =
      kit::Row(step, "Host", {.align = anchor::kTop}).At(anchor::kRight, kHostBesideTheTable);
  row.node.SetPivot(anchor::kTopRight);
  place.hosts.Add(row.node);
  const auto balloon = kit::Balloon(row, "Balloon", 460);
  kit::Body(balloon, "Text", Format("Tutorial{0}_Step{1}", tutorial, index));
  kit::Picture(row, "Host", "tutorials/host", 120);
  const auto pointer = kit::Picture(step, "Pointer", "tutorials/pointer").Width(64);
  auto& follow = pointer->GetNode().Add<TutorialPointer>();
  follow.card = card;
  kit::Bob(pointer->GetNode(), 14);
  step.SetActive(false);
  return step;
}

}  // namespace

void BuildTutorialTable(Node node, const std::string& material, int tutorialId) {
  auto& object = node.Add<TutorialTableGameObject>();
  FurnishTable(object, "match/tables/" + material);
  object.z0 = object.players[0]->zone.As<FannedZone>();
  object.playerDeckZoneToObscure = {object.background};
  // Over the cards, as the strip is.
  const Node overlay = kit::Layer(node, "Steps");
  auto& balloons = overlay.Add<Canvas>(Sorting{"Cards", 2}, CanvasMode::World);
  balloons.overrideSorting = true;
  auto& workaround = overlay.Add<TutorialBalloonWorkaround>();
  workaround.balloons = {balloons};
  workaround.navPanel = kGameSettingsPanel;
  auto& place = overlay.Add<HostWordsPlace>();
  place.besideTheTable = kHostBesideTheTable;
  place.balloons = balloons;
  int index = 0;
  for (const ScriptedTurn& turn : ScriptOf(tutorialId)) {
    ++index;
    List<int> enabled = {turn.card};
    for (const int card : turn.takes) enabled.Add(card);
    object.tutorials.Add({.turn = turn.turn,
                          .objects = {BuildStep(overlay, tutorialId, index, turn.card, place)},
                          .disableTable = true,
                          .disableHand = true,
                          .enableCards = enabled});
  }
}

}  // namespace tresk::match
