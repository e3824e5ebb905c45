/*
 * Opens the app against the previous backend and keeps the user context that results. OpenApp
 * clears the old context, packs the caller's arguments with the app and device details into a
 * request, and sends it through a resolved handler. The answer's callback then builds the new
 * context.
 */
#pragma once

#include <string>

#include "backend/records/queries.h"
#include "cloud/context/details.h"
#include "cloud/context/safe_context.h"
#include "cloud/context/version_check.h"
#include "cloud/legacy/queries.h"
#include "data/user/tresk_user.h"

namespace tresk::cloud {

using ABTestVariants = OrderedMap<std::string, std::string>;

/// The experiments that are in force: none, whatever the backend has defined.
inline ABTestVariants CreateABTestDict(const List<backend::ABTestVariantDefinition>&) { return {}; }

/// What the previous backend was told when the app opened.
struct OpenAppArgs {
  std::string userId;
  int64_t playedGames = 0;
  std::string language;
  std::string country;
  // Must not be null: OpenApp throws ArgumentNullError before it touches any state.
  Json configVersions;
  std::string acquisitionChannel;
  // Travels as the request's acquisitionCampaign, not under its own name.
  std::string acquisitionChannel2;
  std::string pushJsonData;
  std::string timezone;
  std::string locale_lang;
};

/// The cloud context of the previous backend. It has no user context while it opens the app, and
/// the answer's configuration is read onto the default one.
template <class TConfig, class TUserContext>
class CloudOperationsContext : public SafeContext<TUserContext> {
 public:
  using User = Ref<data::TreskUser>;
  using Factory = Func<Ref<TUserContext>(User, VersionCheck)>;
  using Request = backend::OpenApp<User, Ref<TConfig>, Json>;
  using Result = backend::OpenAppResult<User, Ref<TConfig>>;

  // Each argument must be present. The checks run in the order in which the fields are declared,
  // so if several are missing the error names the first of them.
  CloudOperationsContext(Ref<IQueryAsyncHandlerResolver> queries, Ref<IAppDetails> app,
                         Ref<IDeviceDetails> device, Ref<TConfig> defaultConfig,
                         Factory userContextFactory)
      : Queries(Required(queries, "queries")),
        App(Required(app, "app")),
        Device(Required(device, "device")),
        Config(Required(defaultConfig, "defaultConfig")),
        UserContextFactory(Required(userContextFactory, "userContextFactory")) {}

  Promise<Ref<TUserContext>> OpenApp(const OpenAppArgs& args) {
    if (args.configVersions.IsNull()) throw ArgumentNullError("configVersions");
    // Comes after the argument check, so a rejected call leaves the former context in place. From
    // here the context is null until the answer's callback sets a new one.
    this->SetUserContext(nullptr);
    // The names are given because the defaults would be derived from the C++ types.
    const auto handler = Queries->Get<Request, Result>("OpenApp", "OpenAppResult");
    return handler->Handle(MakeRequest(args)).Then(this, [this](const Result& result) {
      const VersionCheck check{ParseVersionCheck(result.versionCheck), result.version};
      this->SetUserContext(UserContextFactory(result.user, check));
      ActiveVariants = CreateABTestDict(result.abTests);
      // Members of SafeContext need "this->", as the base depends on a template parameter.
      return this->UserContext();
    });
  }

  ABTestVariants ActiveVariants;

 private:
  Request MakeRequest(const OpenAppArgs& args) const {
    Request request;
    request.userId = args.userId;
    request.bundleID = App->BundleId();
    request.appVersion = App->Version();
    request.device = {Device->DeviceId(), Device->Platform(), Device->Model()};
    request.language = args.language;
    request.country = args.country;
    request.timezone = args.timezone;
    request.locale_lang = args.locale_lang;
    request.playedGames = args.playedGames;
    request.configVersions = args.configVersions;
    request.acquisitionChannel = args.acquisitionChannel;
    request.acquisitionCampaign = args.acquisitionChannel2;
    request.pushJsonData = args.pushJsonData;
    // Config is a Ref, so the request shares the object with this context. A handler that reads
    // the answer into DeltaBase changes that same object.
    request.DeltaBase.Emplace().config = Config;
    return request;
  }

  Ref<IQueryAsyncHandlerResolver> Queries;
  Ref<IAppDetails> App;
  Ref<IDeviceDetails> Device;
  Ref<TConfig> Config;
  Factory UserContextFactory;
};

}  // namespace tresk::cloud
