#pragma once

namespace tresk {
class Container;
}

namespace tresk::cloud {

/// Binds what navigation asks about the player and the remote configuration.
void BindNavigationSuppliers(Container& container);

}  // namespace tresk::cloud
