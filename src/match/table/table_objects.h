#pragma once

#include <cstdint>
#include <string>

#include "data/currency/currency.h"
#include "match/zones/fanned_zone.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/text/text.h"

namespace tresk::rules {
class Game;
}

namespace tresk::match {

class ITablePiggy;

class GamePlayer;
class ICurrentRoom;
class TreskCardsManagerMono;

/// One of the felts that the player can choose for the tables that have none of their own.
struct TableGraphic {
  static const List<TableGraphic>& All();

  std::string name;
  std::string sprite;
  Color color;
};

/// All that lies on the felt: the four seats, the deck, the middle and the piles.
class BaseTableGameObject : public Component {
 public:
  List<Handle<ZoneController>> Zones() const;
  void Inject(Container& container) override;

  /// Counter-clockwise from the player's.
  List<Handle<GamePlayer>> players;
  Handle<ZoneController> deckZone;
  /// The captured cards and the sweeps of the player's side, and of the other.
  Handle<ZoneController> cards0;
  Handle<ZoneController> treske0;
  Handle<ZoneController> cards1;
  Handle<ZoneController> treske1;
  Handle<Image> background;

 protected:
  /// Paints the felt that the settings name, now and whenever they change.
  void FollowTableSetting();
  /// Two players have no seats at the sides, which leaves more room in the middle.
  void PositionObjects();

  Handle<rules::Game> game;
  Handle<ICurrentRoom> room;

 private:
  void SetTableBackground();
};

class OldTableGameObject : public BaseTableGameObject {
 public:
  void Start() override;
};

class NewTableGameObject : public BaseTableGameObject {
 public:
  void Start() override;

  /// Printed on the felt.
  Handle<Text> modeLabel;
};

/// The table of the matches that are played for nothing, in the felt of the player's choice.
class FreeTableGameObject : public NewTableGameObject {
 public:
  void Start() override;

  Node playersInfoButton;
};

/// A table with a look of its own, and a jackpot.
class MaterialTableGameObject : public NewTableGameObject {
 public:
  void SetJackpot(const data::Currency& newJackpot);
  void Start() override;
  /// Places the table's piggy on the match's piggy button: none at a table that hides the piggy.
  void InstantiateCustomPiggy(ITablePiggy& instantiator);

  bool useCustomPiggy = false;
  std::string piggyName;

  Node footer;
  Handle<Image> jackpotIcon;
  Handle<Text> jackpotValue;

 private:
  void FillFooter();
};

/// Steps aside while a card lies under it on one of the middle's places: on a narrow table the
/// outer places reach the piggy's side and the chat button's, where there is no other room. It
/// looks again only when the middle's cards or where it and they lie have changed.
class ClearOfTheMiddle : public Component {
 public:
  void Inject(Container& container) override;
  void LateUpdate() override;

  /// What must not cover a card.
  Node body;
  Handle<Animator> animator;

 private:
  /// What the answer depends on.
  struct Seen {
    List<int> cards;
    std::uint32_t body = 0;
    std::uint32_t middle = 0;

    bool operator==(const Seen&) const = default;
  };

  bool Covers();

  Handle<TreskCardsManagerMono> cards_;
  Handle<ZoneController> middle_;
  Optional<Seen> seen_;
  bool covers_ = false;
};

/// Lays the felt, the rim, the middle, the deck, the piles and the seats out under `object`.
void FurnishTable(NewTableGameObject& object, const std::string& look);

/// The table object of a material, or the free table for one that has none.
Template TableTemplate(const std::string& material);

}  // namespace tresk::match
