/*
 * Makes a test's frame one step of the engine's frame loop, with its seconds passed on unchanged.
 */
#include "support/engine/engine_test.h"

#include "platform/engine/scene/frame_loop.h"

namespace tresk {

void EngineTest::RunFrame(double seconds) { FrameLoop::Step(seconds); }

}  // namespace tresk
