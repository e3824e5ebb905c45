/*
 * Collects contract declarations from modules into one cache, which holds a single implementation
 * for each contract. Modules are read on demand: a lookup that misses reads the caller's module
 * and then looks again.
 */
#include "foundation/services/type_registry.h"

#include <typeindex>

#include "platform/base/format.h"
#include "platform/base/ordered_map.h"
#include "platform/base/ordered_set.h"
#include "platform/base/static.h"
#include "platform/base/type_name.h"

namespace tresk {
namespace {

const Static<OrderedMap<std::type_index, RegisterAttribute>> cache;
const Static<OrderedSet<std::string>> registeredModules;

}  // namespace

bool TypeRegistry::RegisterAssembly(const TypeModule& module) {
  // The name alone identifies a module, so a second one under the same name is not read.
  if (!registeredModules->Add(module.name)) return false;
  for (const RegisterAttribute& declared : module.declarations) {
    if (cache->TryAdd(*declared.Contract, declared)) continue;
    throw InvalidOperationError(
        Format("Already registered {0} with {1} when trying to register {2} from {3}",
               FullTypeName(*declared.Contract),
               FullTypeName(*cache->At(*declared.Contract).Implementation),
               FullTypeName(*declared.Implementation), module.name));
  }
  return true;
}

Optional<RegisterAttribute> TypeRegistry::Get(const std::type_info& contract,
                                              const TypeModule& caller) {
  // If the caller's module was read before, this changes nothing and the answer below is empty.
  if (!cache->Contains(contract)) RegisterAssembly(caller);
  if (const RegisterAttribute* declared = cache->Find(contract)) return *declared;
  return {};
}

}  // namespace tresk
