/*
 * Gives null both when no tutorial is bound and when the bound one isn't available, so callers
 * test once.
 */
#include "match/tutorial/table_tutorial.h"

#include "platform/engine/scene/container.h"
#include "platform/engine/scene/scenes.h"

namespace tresk::match {

Handle<ITableTutorial> TableTutorial() {
  const auto tutorial = Scenes::Persistent()->GetContainer().TryResolve<ITableTutorial>();
  return tutorial && tutorial->Available() ? tutorial : nullptr;
}

}  // namespace tresk::match
