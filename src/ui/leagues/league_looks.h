#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/base/list.h"
#include "platform/engine/scene/node.h"

// What the screens below the leagues show of them: each league's looks and the player's league.
// The leagues bind it in the run's container; until they do, there are no leagues to show.
namespace tresk::ui {

enum class LeaguePiece { Crest, SmallCrest, RoundFrame, ChestPreview, Basement, SmallBasement };

class ILeagueLooks {
 public:
  virtual ~ILeagueLooks() = default;

  /// The looks of every league are loaded.
  virtual bool IsReady() const = 0;
  /// They will not be this run: there are no leagues, or they could not be loaded.
  virtual bool Unavailable() const = 0;
  /// Fulfilled once they are ready; never while they are unavailable.
  virtual Promise<> WhenReady() = 0;
  /// That piece of a league's looks, filling `parent`; none where the league has none.
  virtual Node Build(LeaguePiece piece, int league, Node parent) = 0;
  /// The sprite of the hammer that breaks the piggy bank in the league's colours; empty without.
  virtual std::string HammerSprite(int league) const = 0;
  /// The visible leagues, lowest first.
  virtual List<int> Ladder() const = 0;
  /// The league's name in the player's language; empty for a league that does not exist.
  virtual std::string Name(int league) const = 0;
};

/// Empty while the leagues have bound none.
Handle<ILeagueLooks> LeagueLooks();
/// True where nothing is to be waited for: the looks are ready, or there are none.
bool LeagueLooksSettled();

}  // namespace tresk::ui
