#pragma once

#include "backend/connection/i_korvex_connection_database.h"
#include "foundation/services/service_provider.h"

namespace tresk::backend {

/// Holds the built-in environments, and makes the database from them.
class KorvexConnectionDatabaseProvider final
    : public LazyScriptableService<IKorvexConnectionDatabase> {
 public:
  /// Fills `validationErrors` with what is wrong with the fields.
  void OnValidate();

  std::string defaultSetNameInEditor = "default";
  std::string defaultSetNameOnDevice = "default";
  bool forceLiveInProduction = false;
  List<ConnectionParametersItem> environments = {ConnectionParametersItem()};
  List<std::string> validationErrors;

 protected:
  Ref<IKorvexConnectionDatabase> CreateInstance() override;
};

}  // namespace tresk::backend
