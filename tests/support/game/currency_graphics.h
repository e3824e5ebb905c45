#pragma once

#include "data/currency/graphics.h"
#include "foundation/services/service_locator.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/scene/scenes.h"

namespace tresk {

/// Gives a test's app the currencies' pictures, with which a chooser's table card draws its price.
inline void ProvideCurrencyGraphics(AppBuilder& app) {
  ServiceLocator::AddAsset<data::Graphics>(app);
  Scenes::Persistent()->GetContainer().Bind<data::Graphics>(&Shared<data::Graphics>());
}

}  // namespace tresk
