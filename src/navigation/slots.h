#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/scene/node.h"
#include "platform/engine/scene/registry.h"

// The named places of the shared screens, where the features hang their buttons, rows and
// sections. A screen declares its places and lays them out; a feature registers what it builds
// there from its own `Install`, and the screen knows nothing of it:
//
//     app.Add(navigation::HomeButton{.slot = navigation::HomeSlot::Left, .order = 10,
//                                    .build = [](Node place) { BuildStoreButton(place, 104); }});
//
// See "Slots" in docs/architecture.md.
namespace tresk::navigation {

/// What one feature builds into one place of a screen. `build` furnishes `place` with its own
/// objects, and its arguments after it are what the screen gives to all of that place (its panel,
/// a row's record). A screen builds the entries of a place by their `order`, and those of one
/// order as they were registered.
template <class Place, class... Args>
struct Slot {
  Place slot{};
  int order = 0;
  std::function<void(Node place, Args...)> build;
};

/// Builds into `place` everything registered for `slot`, in order.
template <class Entry, class... Args>
void FillSlot(decltype(Entry::slot) slot, Node place, Args&&... args) {
  std::vector<const Entry*> entries;
  for (const Entry& entry : Registry<Entry>::All()) {
    if (entry.slot == slot) entries.push_back(&entry);
  }
  std::ranges::stable_sort(entries, {}, &Entry::order);
  for (const Entry* entry : entries) entry->build(place, args...);
}

/// Whether anything is registered for `slot`.
template <class Entry>
bool SlotUsed(decltype(Entry::slot) slot) {
  return std::ranges::any_of(Registry<Entry>::All(),
                             [slot](const Entry& entry) { return entry.slot == slot; });
}

// Home ("New Home" and the older "Home_Legacy").
enum class HomeSlot {
  /// Under the top bar, at the left, top to bottom: the special offer; the events' buttons.
  TopLeft,
  /// Under the top bar, at the right, top to bottom: the popcorn offer; the league's button.
  TopRight,
  /// At the left edge, beside Play, top to bottom: the store.
  Left,
  /// At the right edge, beside Play, top to bottom: the videos; the minigames; the food truck.
  Right,
  /// At the left edge between Play and the row under it, where a thing's foot may hang over the
  /// buttons: the piggy.
  Corner,
  /// The row under Play, left to right: the club.
  Middle,
  /// The bottom row, between Training and the settings, left to right: the inbox, the friends.
  Bottom,
  /// The whole screen, once every button is built: what lies over home or marks its buttons, such
  /// as the first run's hints, found by the buttons' names.
  Screen,
};
using HomeButton = Slot<HomeSlot>;

// A table's card in the chooser ("ChooseTablePanel"). `build` also gets the card's object, whose
// `ChooseTableButton` says which table it shows.
enum class TableCardSlot {
  /// The card's top right corner, under the players' tag, top to bottom: the event's cockade, the
  /// table tickets' cost.
  Corner,
};
using TableCardPart = Slot<TableCardSlot, Node>;

// The table choosers: "ChooseTablePanel" and the older home's.
enum class ChooseTableSlot {
  /// Under the centred table, above the arrows: the strip of what it pays besides coins (the food
  /// truck's ingredients). The place's `TableCardParts` hear the centred table's id, and an empty
  /// one while the tables move.
  UnderTable,
};
using ChooseTablePart = Slot<ChooseTableSlot>;

/// What the parts of a table's card hear each time the card shows a table: the table's id. A part
/// that shows something of its table adds its listener to the card's, from its `build`. The
/// chooser's place under the centred table has its own.
class TableCardParts : public Component {
 public:
  void Show(const std::string& tableId) const {
    for (const auto& listener : listeners) listener(tableId);
  }

  std::vector<std::function<void(const std::string& tableId)>> listeners;
  /// The part that marks the running event's tables, set by its `build`: the card shows it on
  /// those tables only.
  Node eventMark;
};

// The settings ("SettingsPanel").
enum class SettingsSlot {
  /// A row of small buttons in the legal card of the General page, between its buttons and the
  /// policy's links: the help desk and the developer's way in.
  Legal,
  /// The General page, top to bottom after the legal card.
  General,
};
using SettingsButton = Slot<SettingsSlot>;

}  // namespace tresk::navigation
