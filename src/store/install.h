/*
 * Declares the store's one install function, which takes the app's builder.
 */
#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::store {

void Install(AppBuilder& app);

}  // namespace tresk::store
