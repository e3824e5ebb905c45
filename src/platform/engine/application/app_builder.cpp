#include "platform/engine/application/app_builder.h"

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

}  // namespace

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
      RunGuarded([&] { asset.get().Inject(container); });
    }
  }
  for (const auto& action : Registry<StartAction>::All()) RunGuarded(action.run);
  if (const auto& first = Registry<FirstScene>::All(); !first.empty()) {
    Scenes::LoadNow(first.back().name, LoadSceneMode::Single);
  }
}

}  // namespace tresk
