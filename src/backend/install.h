#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::backend {

/// Comes before every folder that asks `Services` for anything as it wakes.
void Install(AppBuilder& app);

}  // namespace tresk::backend
