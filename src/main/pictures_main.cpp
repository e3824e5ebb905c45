#include <unistd.h>

#include "platform/base/runtime.h"
#include "platform/engine/graphics/picture_helper.h"

// Draws the window's SVG documents apart from the game, which starts it: see `PictureHelper`.
int main() {
  const tresk::Runtime runtime;
  return tresk::PictureHelper::Serve(STDIN_FILENO);
}
