/*
 * Reads the weights from comma-separated text and writes them out in the same order, since both
 * walk one table of member pointers.
 */
#include "bots/statistic/benefit_points.h"

#include <array>

#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace tresk::bots {
namespace {

using B = BenefitPoints;
// Moving an entry changes which field a number in an existing text sets.
constexpr std::array kWeights{
    &B::TakeTresk,    &B::AceTakesAll, &B::TableGoldSeven, &B::HandGoldSeven, &B::GoldCard,
    &B::PrimieraCard, &B::Cardinality, &B::LowerCard,      &B::Pairing,       &B::Capture,
    &B::Seven,        &B::Partner,     &B::GiveTresk,      &B::Napola,        &B::NoAce};

}  // namespace

BenefitPoints::BenefitPoints(std::string_view weights) {
  const auto values = Split(weights, ',');
  int index = 0;
  for (const auto weight : kWeights) this->*weight = ParseFloat(values[index++]);
}

std::string BenefitPoints::ToString() const {
  std::string values;
  for (const auto weight : kWeights) values += Format("{0:0.0},", this->*weight);
  // Removes the comma left by the last weight.
  values.pop_back();
  return "[BenefitPoints] " + values;
}

}  // namespace tresk::bots
