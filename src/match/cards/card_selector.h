#pragma once

#include <string>

#include "platform/engine/scene/component.h"

namespace tresk::match {

namespace card_state {
inline constexpr char kNone[] = "None";
inline constexpr char kDisabled[] = "Disabled";
inline constexpr char kFlipped[] = "Flipped";
inline constexpr char kSelected[] = "Selected";
}  // namespace card_state

class ICardSelector {
 public:
  virtual ~ICardSelector() = default;
  virtual const std::string& CurrentState() const = 0;
  virtual void SetCurrentState(std::string state) = 0;
};

/// The state of a card view. Of its state objects it shows the one that is named after the state.
class BaseCardSelector : public Component, public ICardSelector {
 public:
  const std::string& CurrentState() const override { return currentState_; }
  void SetCurrentState(std::string state) override;
  /// To "Flipped", or back from it. A card does not come back selected.
  void TurnOver();

  List<Node> AvailableStates;
  /// Hidden while the card is flipped.
  Node front;
  std::string LastState = card_state::kNone;

 private:
  std::string currentState_ = card_state::kNone;
};

}  // namespace tresk::match
