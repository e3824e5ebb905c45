/*
 * Declares the connection database that joins the sets passed in at construction with those read
 * from a key-value store, and remembers the chosen name in that same store.
 */
#pragma once

#include "backend/connection/i_korvex_connection_database.h"
#include "foundation/preferences/key_value_store.h"
#include "platform/base/ordered_map.h"
#include "platform/base/ref.h"

namespace tresk::backend {

/// The built-in sets, and the custom ones that the preferences hold.
class KorvexConnectionDatabase final : public RefCounted, public IKorvexConnectionDatabase {
 public:
  static constexpr std::string_view CurrentSetNameKey = "KorvexConnectionDatabase_CurrentSetName";
  static constexpr std::string_view CustomParametersKey =
      "KorvexConnectionDatabase_CustomParameters";

  using ParameterSets = OrderedMap<std::string, KorvexConnectionParameters>;

  // `isEditor` picks between the two default names; the live set is forced only when
  // `isProduction` and `forceLiveInProduction` are both true.
  struct Options {
    bool isEditor = false;
    bool isProduction = false;
    std::string defaultSetNameInEditor = "default";
    std::string defaultSetNameOnDevice = "default";
    bool forceLiveInProduction = false;
  };

  /// Throws InvalidOperationError unless exactly one set is live.
  KorvexConnectionDatabase(ParameterSets parameterSets, Ref<IKeyValueStore> keyValueStore,
                           const Options& options);

  std::string CurrentSetName() const override;
  void SetCurrentSetName(const std::string& value) override;
  KorvexConnectionParameters CurrentParameterSet() const override;
  List<std::string> SetNames() const override { return parameterSets_.Keys(); }
  void SetCustomParameters(const std::string& setName,
                           const Optional<KorvexConnectionParameters>& parameters) override;

  bool IsSetNameValid(std::string_view setName) const;

 private:
  void LoadCustomParameters();
  void SaveCustomParameters();

  // Fixed at construction, and tells a built-in set from a custom one. Must stay declared before
  // parameterSets_: members are initialised in this order, and the keys are read before the map is
  // moved from.
  List<std::string> builtInSetNames_;
  ParameterSets parameterSets_;
  Ref<IKeyValueStore> keyValueStore_;
  // When true, both the stored name and the default are passed over.
  bool forcesLive_;
  std::string liveSetName_;
  std::string defaultSetName_;
};

}  // namespace tresk::backend
