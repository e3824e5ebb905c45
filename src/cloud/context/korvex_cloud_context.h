/*
 * Declares the holder of the game's user context and the provider that creates it as a service.
 * The holder keeps one set of app and device details for its whole life, and passes the app
 * details to each context that it builds.
 */
#pragma once

#include "cloud/context/details.h"
#include "cloud/context/i_korvex_cloud_context.h"
#include "foundation/services/service_provider.h"

namespace tresk::cloud {

class KorvexLocalUserManager;
struct KorvexOpenappResponse;

using AbstractKorvexCloudContext = SafeContext<ITreskNovriseUserContext, IKorvexCloudContext>;

/// Starts with the user whom the last run saved, and replaces that one with the server's at each
/// open-app.
class KorvexCloudContext final : public AbstractKorvexCloudContext {
 public:
  KorvexCloudContext();

  Promise<Ref<ITreskNovriseUserContext>> OpenApp(std::string language,
                                                 std::string acquisitionChannel,
                                                 std::string acquisitionChannel2,
                                                 std::string timezone,
                                                 std::string country) override;

 private:
  void SetUser(Ref<data::TreskUser> user, VersionCheck versionCheck);
  // Expects a confirmed answer and throws on any other; `OpenApp` relies on it to have replaced
  // the context before it returns `UserContext()`.
  void Apply(const KorvexOpenappResponse& response);

  Ref<IAppDetails> app_;
  Ref<IDeviceDetails> device_;
  // May be empty. Both uses test it first, and without it no user is loaded or saved.
  Handle<KorvexLocalUserManager> lum_;
};

class KorvexCloudContextServiceProvider final : public LazyScriptableService<IKorvexCloudContext> {
 protected:
  Ref<IKorvexCloudContext> CreateInstance() override { return MakeRef<KorvexCloudContext>(); }
};

}  // namespace tresk::cloud
