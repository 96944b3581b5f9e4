// Cuts the triangles of a mesh to a screen-aligned rect on the CPU.
//
// A clip given to the renderer (a scissor) is state: whatever is drawn under another clip has to
// go out in a draw call of its own. Cut here instead, triangles under any number of clips stay in
// one batch. A triangle wholly inside stays as it is, one wholly outside is dropped, and one across
// an edge becomes the fan of the polygon left inside, whose new corners take the colour and texture
// coordinates of where they fall on the old edges: the rasteriser fills the same pixels as under
// the scissor, with the same colours.
#pragma once

#include "engine/core/math.h"
#include "engine/draw/mesh.h"

#include <vector>

namespace eng {

// Cuts the triangles from first_index on (whose vertices start at first_vertex) to clip.
// `scratch` is reused between calls so that steady frames allocate nothing.
void clip_mesh(Mesh& mesh, int first_vertex, int first_index, Rect2 clip, std::vector<int>& scratch);

}  // namespace eng
