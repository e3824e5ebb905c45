/*
 * Declares the call that registers the match code with the app.
 */
#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::match {

void Install(AppBuilder& app);

}  // namespace tresk::match
