#pragma once

#include "data/tables/table_config.h"
#include "foundation/async/promise.h"
#include "foundation/services/located.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/engine/scene/component.h"

namespace tresk::match {

/// The art of one table material.
struct NewTableGraphic {
  /// "felt" and "rim" for the match, "card" for the chooser, or "view" for a small picture.
  Ref<Sprite> SpriteOf(std::string_view piece) const {
    return Sprite::Load(Format("{0}/{1}", folder, piece));
  }
  /// Whether the graphic has that piece: a table without its "card" cannot be chosen.
  bool Has(std::string_view piece) const {
    return Sprite::Find(Format("{0}/{1}", folder, piece)) != nullptr;
  }

  std::string material;
  std::string folder;
};

class TableLoadingException : public Error {
 public:
  using Error::Error;
};

/// Says which tables a player may sit at, and keeps their graphics: those that ship with the game,
/// and those that it has loaded from bundles.
class TablesManager : public Component {
 public:
  using Table = Ref<data::TableConfig>;

  void Awake() override;

  /// Absent until it is loaded.
  Optional<NewTableGraphic> GetTable(const Table& table) const;
  Promise<NewTableGraphic> LoadTable(Table table);
  Promise<List<NewTableGraphic>> LoadTables();
  Promise<List<NewTableGraphic>> LoadTables(const List<Table>& tables);

  /// Without a user, these are about the current player.
  bool IsLocked(const Table& table, Ref<data::TreskUser> user = {}) const;
  bool CanPlay(const Table& table, Ref<data::TreskUser> user = {}) const;
  /// It has opened since the player joined.
  bool HasBeenUnlocked(const Table& table) const;

  List<NewTableGraphic> baseTables;

 private:
  OrderedMap<std::string, NewTableGraphic> loadedTables_;
};

/// What the player knows a table by.
std::string TableName(std::string_view material);
/// What the player knows this table by: an event's table has a name of its own, so that it is not
/// taken for the room whose felt it shares.
std::string TableName(const data::TableConfig& table);

/// The graphics under assets/match/tables.
List<NewTableGraphic> ShippedTableGraphics();

}  // namespace tresk::match

TRESK_LOCATED(TablesManager, match::TablesManager)
