/*
 * Declares the competitions installer against a forward-declared AppBuilder, so includers avoid
 * its header.
 */
#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::competitions {

void Install(AppBuilder& app);

}  // namespace tresk::competitions
