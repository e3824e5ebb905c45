/*
 * Keeps one provider for each contract type in a map for the whole run, and turns each refusal
 * into an error that names the type. `Get` in the header goes through `RequireProvider` and then
 * asks the provider, which makes or returns the service.
 */
#include "foundation/services/services.h"

#include <typeindex>

#include "platform/base/ordered_map.h"
#include "platform/base/static.h"
#include "platform/base/type_name.h"

namespace tresk {
namespace {

const Static<OrderedMap<std::type_index, Services::Provider>> providers;

[[noreturn]] void Refuse(const char* before, const std::type_info& type, const char* after) {
  throw ArgumentError(before + ShortTypeName(type) + after);
}

}  // namespace

void Services::Register(Provider provider, bool overrideExisting) {
  const std::type_info& type = provider->ServiceType();
  if (!overrideExisting && IsRegistered(type)) {
    Refuse("Service of type ", type, " is already registered");
  }
  // Tears the old provider down before the new one takes its place; with none registered this does
  // nothing.
  Remove(type);
  // `type` outlives the move, since it refers to a `typeid` object and not into the provider.
  providers->Set(type, std::move(provider));
}

bool Services::Remove(const Provider& provider, bool tearDown) {
  const std::type_info& type = provider->ServiceType();
  // An owner that cleans up late thus leaves alone a provider that has since replaced its own.
  return providers->GetOr(type) == provider && Remove(type, tearDown);
}

bool Services::Remove(const std::type_info& type, bool tearDown) {
  // This reference keeps the provider alive until the function ends, even when the map held the
  // last one.
  const Provider provider = providers->GetOr(type);
  if (!provider) return false;
  if (tearDown) provider->TearDown();
  providers->Remove(type);
  return true;
}

void Services::RemoveAll(bool tearDown) {
  if (tearDown) {
    for (const Provider& provider : providers->Values()) provider->TearDown();
  }
  providers->Clear();
}

bool Services::IsRegistered(const std::type_info& type) { return providers->Contains(type); }

bool Services::CanGet(const std::type_info& type) {
  return IsRegistered(type) && providers->At(type)->CanGet();
}

bool Services::Exists(const std::type_info& type) {
  return IsRegistered(type) && providers->At(type)->Exists();
}

Services::Provider Services::RequireProvider(const std::type_info& type) {
  // The order matters for the message: `CanGet` is also false for a type that was never
  // registered.
  if (!IsRegistered(type)) Refuse("No Service provider of type ", type, " found");
  if (!CanGet(type)) Refuse("Service provider for type ", type, " cannot get a service instance");
  return providers->At(type);
}

void Services::ThrowNullService(const std::type_info& type) {
  Refuse("Service of type ", type, " is null");
}

}  // namespace tresk
