#pragma once

#include <string>
#include <string_view>

namespace tresk::bots {

/// The weights with which an evaluator turns a move's features into points and risk.
struct BenefitPoints {
  BenefitPoints() = default;
  /// From at least fifteen comma-separated numbers, in the order of the fields.
  explicit BenefitPoints(std::string_view weights);

  std::string ToString() const;

  float TakeTresk = 0.8f;
  float AceTakesAll = 1.2f;
  float TableGoldSeven = 0.6f;  ///< Capturing the seven of golds.
  float HandGoldSeven = 0.8f;   ///< Capturing with it.
  float GoldCard = 0.8f;
  float PrimieraCard = 0.9f;
  float Cardinality = 0.8f;  ///< Per card of the played rank in hand.
  float LowerCard = 0.8f;
  float Pairing = 0.8f;
  float Capture = 0.8f;
  float Seven = 0.9f;
  float Partner = 0.5f;  ///< Holds its place in the text; no evaluator reads it.
  float GiveTresk = 1.0f;
  float Napola = 0.5f;
  float NoAce = 4.0f;  ///< Wasting an ace that takes all on three cards or fewer.
};

}  // namespace tresk::bots
