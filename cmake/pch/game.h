// The settled vocabulary of the engine and the foundation, for the folders above them.
#pragma once

#include "base.h"

#include "foundation/async/promise.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/services.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/scene/node.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/text/text.h"
