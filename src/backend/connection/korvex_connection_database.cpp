/*
 * Keeps built-in and custom connection sets in one map and answers which of them is current. The
 * constructor checks the built-in sets and then adds the stored custom ones; later changes go to
 * both the map and the key-value store. Unless the live set is forced, the current name is read
 * from the store at each question, not cached.
 */
#include "backend/connection/korvex_connection_database.h"

#include "platform/base/archive.h"

namespace tresk::backend {

KorvexConnectionDatabase::KorvexConnectionDatabase(ParameterSets parameterSets,
                                                   Ref<IKeyValueStore> keyValueStore,
                                                   const Options& options)
    : builtInSetNames_(parameterSets.Keys()),
      parameterSets_(std::move(parameterSets)),
      keyValueStore_(std::move(keyValueStore)),
      forcesLive_(options.isProduction && options.forceLiveInProduction),
      defaultSetName_(options.isEditor ? options.defaultSetNameInEditor
                                       : options.defaultSetNameOnDevice) {
  // Runs before LoadCustomParameters, so only built-in sets are counted and a stored one cannot
  // supply the live name.
  const auto live =
      builtInSetNames_.Where([this](const auto& name) { return parameterSets_.At(name).live; });
  if (live.Count() != 1) throw InvalidOperationError("Exactly one connection set must be live");
  liveSetName_ = live.First();
  LoadCustomParameters();
}

std::string KorvexConnectionDatabase::CurrentSetName() const {
  if (forcesLive_) return liveSetName_;
  const auto stored = keyValueStore_->GetString(CurrentSetNameKey);
  // The stored name may belong to no set, for instance when the custom sets could not be read. The
  // default then stands in, and the stored name is left untouched.
  return IsSetNameValid(stored) ? stored : defaultSetName_;
}

void KorvexConnectionDatabase::SetCurrentSetName(const std::string& value) {
  if (value.empty()) throw ArgumentNullError("value", "CurrentSetName cannot be null");
  if (!IsSetNameValid(value)) {
    throw ArgumentError("Parameter with set name '" + value + "' does not exist", "CurrentSetName");
  }
  // While the live set is forced, the name is still stored, but CurrentSetName goes on returning
  // the live one.
  keyValueStore_->SetString(CurrentSetNameKey, value);
}

KorvexConnectionParameters KorvexConnectionDatabase::CurrentParameterSet() const {
  return parameterSets_.At(CurrentSetName());
}

void KorvexConnectionDatabase::SetCustomParameters(
    const std::string& setName, const Optional<KorvexConnectionParameters>& parameters) {
  if (setName.empty()) throw ArgumentNullError("setName", "setName cannot be null");
  if (builtInSetNames_.Contains(setName)) {
    throw ArgumentError("A custom parameters set cannot overwrite a built-in one", "setName");
  }
  if (!parameters) throw ArgumentNullError("parameters", "parameters cannot be null");
  if (parameters->live) {
    throw ArgumentError("A custom parameters set cannot be marked as Live", "parameters");
  }
  // The map comes first, because SetCurrentSetName accepts only a name that is already in it.
  parameterSets_.Set(setName, *parameters);
  SaveCustomParameters();
  SetCurrentSetName(setName);
}

bool KorvexConnectionDatabase::IsSetNameValid(std::string_view setName) const {
  return !setName.empty() && parameterSets_.Contains(setName);
}

void KorvexConnectionDatabase::LoadCustomParameters() {
  ConnectionParametersCollection stored;
  try {
    stored = FromJson<ConnectionParametersCollection>(
        keyValueStore_->GetString(CustomParametersKey), JsonMode::Fields);
  } catch (const JsonError&) {
    return;  // None, or unreadable: the built-in sets are enough.
  }
  for (const auto& item : stored.list) parameterSets_.Set(item.setName, item.parameters);
}

void KorvexConnectionDatabase::SaveCustomParameters() {
  ConnectionParametersCollection custom;
  // The stored list is rewritten whole each time. Built-in sets are left out, so their values keep
  // coming from the constructor's argument.
  for (const auto& [name, parameters] : parameterSets_) {
    if (!builtInSetNames_.Contains(name)) custom.list.Add({name, parameters});
  }
  keyValueStore_->SetString(CustomParametersKey, ToJson(custom, JsonMode::Fields));
}

}  // namespace tresk::backend
