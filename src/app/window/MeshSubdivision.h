#pragma once
// Splits every triangle of a mesh into four, `times` times over. Big shapes (the ground, long
// roads) get finer meshes so that what is worked out per vertex, the fog above all, still
// follows the distance across them.

#include "app/window/ShapeMesh.h"

namespace crank::app {

MeshData subdivide(const MeshData& mesh, int times);

}  // namespace crank::app
