#pragma once

namespace tresk {

class AppBuilder;

namespace sdk {

/// Adds the driver's commands that script the stand-ins and read what they were asked.
void Install(AppBuilder& app);

}  // namespace sdk
}  // namespace tresk
