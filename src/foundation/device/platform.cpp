#include "foundation/device/platform.h"

#include "foundation/services/type_registry.h"
#include "platform/base/static.h"

namespace tresk {
namespace {

const Static<Ref<IPlatform>> current([] {
  const TypeModule application{"Tresk", {RegisterAttribute::Of<IPlatform, AndroidPlatform>()}};
  return TypeRegistry::Get(typeid(IPlatform), application)->create().Cast<IPlatform>();
});

}  // namespace

Platform ThisPlatform::Value() { return (*current)->Value(); }

}  // namespace tresk
