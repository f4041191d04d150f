// What the two skies share: a quad that fills the view, behind everything.
#include "rgb.glsl"

uniform float _Zoom;

// What is far away shrinks less than the world when the camera zooms out: backdrop units to a cell.
float BackdropScale() { return _Zoom / 1.5; }

#ifdef VERTEX
// `pace` is how fast a layer passes when the camera moves: 1 like the world, 0 not at all.
vec2 InBackdrop(vec2 world, vec2 pace) { return (world - _View.xy) * BackdropScale() + _View.xy * pace; }

// The quad lies on the far plane, where rounding could clip it.
vec4 BehindAll(vec4 world) { return vec4((_ViewProjection * world).xy, 0.9999, 1.0); }
#endif
