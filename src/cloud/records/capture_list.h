#pragma once

#include <string>

#include "platform/base/list.h"

namespace tresk {
class Archive;
}

namespace tresk::cloud {

/// The captures of one player in one hand, in the order in which they were shown.
struct CaptureList {
  struct Capture {
    /// Stands for the capturing card when the last taker gets what is left on the table.
    static constexpr int kLeftovers = -1;

    bool ContainsCard(int c) const { return c == card || capture.Contains(c); }
    std::string ToString() const;

    int card = kLeftovers;
    List<int> capture;
    bool isTresk = false;
    int order = 0;
  };

  Capture AddCapture(Capture capture);
  Capture AddCapture(int card, List<int> captured, bool isTresk);
  /// Writes `{"12": {"o": 0, "t": [3, 9], "s": 1}}`, and reads it back in the captures' order.
  void Fields(Archive& field);

  List<Capture> captures;
  int order = 0;
};

/// The local side's captures in one hand: the player's, then the partner's.
struct GameCaptures {
  void Fields(Archive& field);

  List<CaptureList> captures;
};

}  // namespace tresk::cloud
