#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::navigation {

/// The navigator, the back key, the loading screens and the stock confirm popup.
void Install(AppBuilder& app);

}  // namespace tresk::navigation
