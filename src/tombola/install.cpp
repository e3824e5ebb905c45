#include "tombola/install.h"

#include "tombola/draw/draw_install.h"

namespace tresk::tombola {

void Install(AppBuilder& app) { InstallDraw(app); }

}  // namespace tresk::tombola
