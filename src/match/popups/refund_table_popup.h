#pragma once

#include <string>

#include "cloud/records/match_result.h"
#include "data/currency/currency.h"
#include "foundation/async/promise.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/text/text.h"

namespace tresk::match {

/// Offers back what a match that never ended has cost.
class RefundTablePopup : public Component {
 public:
  struct Amount {
    Node tile;
    Handle<Text> label;
  };

  void OnDisable() override;
  void Fill();
  /// Asks the server for the refund, and closes the popup however that goes.
  void DoRefund();
  /// The stake of the match is lost: the player has read so.
  void Acknowledge();

  Handle<Text> message;
  Node refundButton;
  Node closeButton;
  Amount coins;
  Amount tokens;
  Amount bombs;

 private:
  Promise<List<data::Currency>> Refund();
  /// The match was seen to its end by the server: nothing comes back, and OK closes the popup. A
  /// match won, by the end that this game kept, says so.
  void ShowEnded();
  /// What the match's end, kept to be sent again, brings to the balances waits while the popup
  /// stands: it would fly over its words.
  void HoldGains(bool hold);

  Optional<DateTime> lastPress_;
  /// The match offered, and whether it cost anything, as the popup opened: its end may land while
  /// the popup is open, and the remembered match be forgotten under it.
  std::string matchId_;
  bool staked_ = false;
  /// How the match ended by the end that this game kept to send again, if it kept one.
  Optional<cloud::CloudMatchResult> keptResult_;
  bool holdingGains_ = false;
};

void BuildRefundTablePopup(Node popup);

}  // namespace tresk::match
