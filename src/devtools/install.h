/*
 * Declares the single call that adds the developer tools to an app.
 */
#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::devtools {

void Install(AppBuilder& app);

}  // namespace tresk::devtools
