#pragma once

namespace tresk::rules {

/// A match that its player could not end is offered for a refund for this many days from its
/// start: the game offers none older, and the server gives no stake back for one.
inline constexpr int kRefundDaysOnOffer = 3;

}  // namespace tresk::rules
