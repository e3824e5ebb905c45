/*
 * Checks the list of environments for naming mistakes and builds the connection database from it.
 * The checks only collect messages in `validationErrors`. `CreateInstance` neither runs them nor
 * looks at that list, so a caller who wants to hear of a problem has to call `OnValidate` and read
 * the messages itself.
 */
#include "backend/connection/korvex_connection_database_provider.h"

#include "backend/connection/korvex_connection_database.h"
#include "foundation/preferences/player_prefs_store.h"
#include "platform/base/format.h"

namespace tresk::backend {
namespace {

/// Each name that occurs more than once, with its count: "test (2)".
List<std::string> Duplicates(const List<std::string>& names) {
  List<std::string> duplicates;
  for (const auto& name : names.Distinct()) {
    // Counts over the full list, not the distinct one: for "a", "b", "a" the result is the single
    // entry "a (2)".
    const int count = names.Count([&](const std::string& other) { return other == name; });
    if (count > 1) duplicates.Add(Format("{0} ({1})", name, count));
  }
  return duplicates;
}

}  // namespace

void KorvexConnectionDatabaseProvider::OnValidate() {
  // Without this, a second run would repeat the messages of the first.
  validationErrors.Clear();
  const auto reportIf = [this](bool wrong, std::string error) {
    if (wrong) validationErrors.Add(std::move(error));
  };
  const auto names = environments.Select(&ConnectionParametersItem::setName);
  const auto duplicates = Duplicates(names);
  const auto isUnknown = [&](const std::string& name) {
    // An empty default passes, so only a name that is given and matches no environment is
    // reported.
    return !name.empty() && !names.Contains(name);
  };
  // Two unnamed sets raise both this message and the next one, where they show as " (2)".
  reportIf(names.Contains(""), "Empty set names detected.");
  reportIf(!duplicates.IsEmpty(), "Duplicate set names detected: " + Join(", ", duplicates) + ".");
  // None is as wrong as two, so an empty list is reported here as well.
  reportIf(environments.Count([](const auto& item) { return item.parameters.live; }) != 1,
           "There should be exactly one environment marked as Live.");
  reportIf(isUnknown(defaultSetNameInEditor), "defaultSetNameInEditor is not valid.");
  reportIf(isUnknown(defaultSetNameOnDevice), "defaultSetNameOnDevice is not valid.");
}

Ref<IKorvexConnectionDatabase> KorvexConnectionDatabaseProvider::CreateInstance() {
  KorvexConnectionDatabase::ParameterSets sets;
  for (const auto& item : environments) sets.Add(item.setName, item.parameters);
  return MakeRef<KorvexConnectionDatabase>(
      std::move(sets), &PlayerPrefsStore::Instance(),
      KorvexConnectionDatabase::Options{.defaultSetNameInEditor = defaultSetNameInEditor,
                                        .defaultSetNameOnDevice = defaultSetNameOnDevice,
                                        .forceLiveInProduction = forceLiveInProduction});
}

}  // namespace tresk::backend
