/*
 * Adds the folder's two parts, the draw and then the tickets, to the app.
 */
#include "tombola/install.h"

#include "tombola/draw/draw_install.h"
#include "tombola/tickets/tickets_install.h"

namespace tresk::tombola {

void Install(AppBuilder& app) {
  InstallDraw(app);
  InstallTickets(app);
}

}  // namespace tresk::tombola
