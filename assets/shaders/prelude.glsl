// What every shader starts with.
precision highp float;
precision highp int;

uniform float _PixelsPerUnit;  // Real pixels of the target across one unit of the world: for smoothing edges.
uniform vec4 _View;            // The centre and the half size of what the camera shows.

#ifdef VERTEX
#define varying out

layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec2 uv2;
layout(location = 4) in vec4 color;

uniform mat4 _Model;  // The identity for small meshes, which arrive already in the world.
uniform mat4 _ViewProjection;

vec4 WorldPosition() { return _Model * vec4(position, 1.0); }
#else
#define varying in

out vec4 pixel;  // Premultiplied.
#endif
