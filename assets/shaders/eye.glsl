// One cap of an eye: BALL, PUPIL or LID.
#include "rgb.glsl"

varying vec2 vFace;  // The point of the ball as the camera sees it, in radii.
varying vec2 vCap;   // The same, seen along the cap's own axis.
varying float vOutwards;

#ifdef VERTEX
void main() {
  vFace = normalize(mat3(_Model) * normal + vec3(0.0, 0.0, 1e-9)).xy;
  vCap = uv;
  vOutwards = uv2.x;
  gl_Position = _ViewProjection * WorldPosition();
}
#else
// 1 below the limit and 0 above it, with one pixel between.
float Below(float value, float limit) { return clamp((limit - value) / (fwidth(value) + 1e-5) + 0.5, 0.0, 1.0); }

void main() {
  float shadow = smoothstep(0.55, 1.25, length(vFace - vec2(-0.15, 0.22)));
  float coverage = Below(length(vFace), 0.92);  // Well inside the mesh's own corners.
#if defined(BALL)
  vec3 skin = mix(vec3(1.0), Rgb(0xCFC3E3), shadow);
#elif defined(PUPIL)
  vec3 skin = mix(Rgb(0x3B2C4A), Rgb(0x6A4FA8), smoothstep(0.25, 0.55, length(vCap - vec2(0.04, 0.12))) * 0.7);
  skin = mix(skin, vec3(1.0), Below(length(vCap - vec2(0.17, 0.19)), 0.15));
  coverage *= Below(length(vCap), 0.52);
#else
  vec3 skin = mix(Rgb(0x3B2C4A), mix(Rgb(0xFFE6CF), Rgb(0xE3A996), shadow), Below(vOutwards, 0.88));
  coverage *= Below(vOutwards, 0.96);
#endif
  pixel = vec4(skin, 1.0) * coverage;
}
#endif
