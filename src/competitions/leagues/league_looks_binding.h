#pragma once

#include "platform/engine/application/shared_asset.h"
#include "ui/leagues/league_looks.h"

namespace tresk::competitions {

/// The leagues' looks for the screens below them, from the leagues manager.
class LeagueLooksBinding : public SharedAsset, public ui::ILeagueLooks {
 public:
  bool IsReady() const override;
  bool Unavailable() const override;
  Promise<> WhenReady() override;
  Node Build(ui::LeaguePiece piece, int league, Node parent) override;
  std::string HammerSprite(int league) const override;
  List<int> Ladder() const override;
  std::string Name(int league) const override;
};

}  // namespace tresk::competitions
