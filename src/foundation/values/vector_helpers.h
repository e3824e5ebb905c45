/*
 * Each helper returns a new vector with one component replaced; the caller's own vector stays as
 * it was.
 */
#pragma once

#include "platform/engine/math/vector.h"

namespace tresk {

constexpr Vector3 WithX(Vector3 vector, float x) { return {x, vector.y, vector.z}; }
constexpr Vector3 WithY(Vector3 vector, float y) { return {vector.x, y, vector.z}; }
constexpr Vector3 WithZ(Vector3 vector, float z) { return {vector.x, vector.y, z}; }

}  // namespace tresk
