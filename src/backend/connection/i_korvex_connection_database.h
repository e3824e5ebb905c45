#pragma once

#include <string>

#include "backend/connection/connection_parameters.h"

namespace tresk::backend {

/// The environments that the game can talk to, by name, and which of them is current. A change
/// holds for the clients and sockets that are made after it.
class IKorvexConnectionDatabase {
 public:
  virtual ~IKorvexConnectionDatabase() = default;

  virtual std::string CurrentSetName() const = 0;
  /// Throws ArgumentError for a name that no set has.
  virtual void SetCurrentSetName(const std::string& value) = 0;
  virtual KorvexConnectionParameters CurrentParameterSet() const = 0;
  virtual List<std::string> SetNames() const = 0;
  /// Adds or replaces a set of the developer's own, stores it, and makes it current.
  virtual void SetCustomParameters(const std::string& setName,
                                   const Optional<KorvexConnectionParameters>& parameters) = 0;
};

}  // namespace tresk::backend
