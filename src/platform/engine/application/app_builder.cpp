#include "platform/engine/application/app_builder.h"

#include <vector>

#include "platform/base/log.h"

namespace tresk {
namespace {

struct FirstScene {
  std::string name;
};

struct Bindings {
  std::function<void(Container&)> bind;
};

struct ServiceObject {
  std::string name;
  Template build;
};

struct StartAction {
  std::function<void()> run;
};

/// The ends of the shared assets made since the start or the last hard reset, the oldest first.
const Static<std::vector<Ref<SharedAsset> (*)()>> sharedEnds;

}  // namespace

void detail::RememberShared(Ref<SharedAsset> (*end)()) { sharedEnds->push_back(end); }

void SharedAsset::EndAll() {
  // An asset that an ending one sets off making is new, and is kept.
  const auto ends = std::exchange(*sharedEnds, {});
  for (auto end = ends.rbegin(); end != ends.rend(); ++end) {
    // Its memory goes with the last `Ref`; the waits on what it alone could settle go with it.
    if (const Ref<SharedAsset> ended = (*end)()) ended->MarkDestroyed();
  }
}

void AppBuilder::AddScene(std::string name, Template build) {
  Add(SceneDefinition{std::move(name), std::move(build)});
}

void AppBuilder::SetFirstScene(std::string name) { Add(FirstScene{std::move(name)}); }

void AppBuilder::AddBindings(std::function<void(Container&)> bind) {
  Add(Bindings{std::move(bind)});
}

void AppBuilder::AddServiceObject(std::string name, Template build) {
  Add(ServiceObject{std::move(name), std::move(build)});
}

void AppBuilder::OnStart(std::function<void()> action) { Add(StartAction{std::move(action)}); }

void AppBuilder::Boot() {
  const Handle<Scene> persistent = Scenes::Persistent();
  Container& container = persistent->GetContainer();
  {
    const BuildScope scope;
    for (const auto& bindings : Registry<Bindings>::All()) bindings.bind(container);
    for (const auto& [name, build] : Registry<ServiceObject>::All()) {
      build(persistent->Root().AddChild(name));
    }
    for (const auto& asset : Registry<InjectedAsset>::All()) {
      RunCallback([&] { asset.get().Inject(container); });
    }
  }
  for (const auto& action : Registry<StartAction>::All()) RunCallback(action.run);
  if (const auto& first = Registry<FirstScene>::All(); !first.empty()) {
    Scenes::LoadNow(first.back().name, LoadSceneMode::Single);
  }
}

}  // namespace tresk
