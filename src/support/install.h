#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::support {

/// Server and push notifications, consent, tracking authorization and the terms.
void Install(AppBuilder& app);

}  // namespace tresk::support
