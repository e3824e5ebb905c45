#pragma once

#include <map>

#include "cloud/records/capture_list.h"
#include "platform/engine/scene/component.h"
#include "rules/play/state_change.h"

namespace tresk::rules {
class Game;
}

namespace tresk::match {

class ICurrentRoom;
class TreskCardsManagerMono;

/// Writes down what the local side captures, as it is shown, for the end-of-match call.
class CaptureRecorder : public Component {
 public:
  /// Of this hand: the player's, then in Treskone the partner's.
  List<cloud::CaptureList> Captures() const;
  /// One entry for each finished hand of the match.
  static const List<cloud::GameCaptures>& MatchesCaptures();

  void Inject(Container& container) override;
  void Start() override;

  bool matchEnded = false;

 private:
  void OnConsumed(const rules::GameStateChangedEventArgs& args);
  void RecordCapture(const rules::TreskCardStateChange& play);
  void RecordLeftovers(const rules::CardStateChange& move);

  Handle<TreskCardsManagerMono> cardManager_;
  Handle<ICurrentRoom> room_;
  Handle<rules::Game> game_;
  /// By local seat.
  std::map<int, cloud::CaptureList> captureList_;
  int currentPlayer_ = 0;
  int myCapturedZone_ = 0;
  Optional<cloud::CaptureList::Capture> latestCapture_;
};

}  // namespace tresk::match
