#pragma once

#include <string>
#include <typeinfo>

#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "platform/base/ref.h"

namespace tresk {

/// Declares which class implements a contract.
struct RegisterAttribute {
  template <class Contract, std::derived_from<Contract> Implementation>
  static RegisterAttribute Of() {
    return {&typeid(Contract), &typeid(Implementation),
            [] { return Ref<RefCounted>(MakeRef<Implementation>()); }};
  }

  const std::type_info* Contract;
  const std::type_info* Implementation;
  Ref<RefCounted> (*create)();
};

/// The declarations of one part of the program.
struct TypeModule {
  std::string name;
  List<RegisterAttribute> declarations;
};

/// Finds the class that implements a contract, from the declarations of the modules read so far.
class TypeRegistry {
 public:
  /// Reads a module once, and returns whether this call did. A contract that is declared already
  /// throws `InvalidOperationError`; the declarations before it stay.
  static bool RegisterAssembly(const TypeModule& module);
  /// Reads the caller's own module first, if the contract is not known yet.
  static Optional<RegisterAttribute> Get(const std::type_info& contract, const TypeModule& caller);
};

}  // namespace tresk
