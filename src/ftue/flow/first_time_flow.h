#pragma once

namespace tresk {
class Container;
}

namespace tresk::ftue {

/// Gives navigation and the features below it the first-run flow and the named steps.
void BindFirstTimeFlow(Container& container);

}  // namespace tresk::ftue
