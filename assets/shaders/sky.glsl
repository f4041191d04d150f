// The outdoor backdrop: air that deepens into space, two ranges of hills, and the earth below. It is drawn in three
// parts, each squeezing the quad to its own heights: with OPEN_AIR what lies above every crest, with DEEP_EARTH what
// lies below the earth's, and with neither the hills between. Only that last part pays for the waves.
#include "backdrop.glsl"

// How far the far hills, the near hills and the earth's edge rise and fall about their middle lines: the long waves
// and the short waves that add up to their crests.
const vec3 kLongWaves = vec3(0.55, 0.38, 0.12);
const vec3 kShortWaves = vec3(0.4, 0.25, 0.15);
const vec2 kFarPace = vec2(0.2, 0.5);
const vec2 kNearPace = vec2(0.4, 0.7);
const vec3 kMiddles = vec3(0.75, 0.2, -2.2);  // Of the far and near hills in the backdrop, and of the earth in the world.

varying vec3 vAir;
varying vec3 vEarth;
varying vec3 vAcross;  // For the far hills, the near hills and the earth: the place along their waves,
varying vec3 vHeight;  // and the height above their middle lines.

#ifdef VERTEX
vec3 Air(float y) {
  vec3 air = mix(Rgb(0xFFF0D2), Rgb(0xD2F0F4), smoothstep(-0.5, 3.2, y));
  air = mix(air, Rgb(0x8FD6F7), smoothstep(1.0, 7.0, y));
  air = mix(air, Rgb(0x66B2F2), smoothstep(5.0, 36.0, y));
  air = mix(air, Rgb(0x5252B3), smoothstep(32.0, 66.0, y));
  return mix(air, Rgb(0x261E4A), smoothstep(56.0, 96.0, y));
}

vec3 Earth(float y) {
  vec3 earth = mix(Rgb(0xDDBD96), Rgb(0xB5896F), smoothstep(0.0, 22.0, -y));
  return mix(earth, Rgb(0x4F3B60), smoothstep(16.0, 80.0, -y));
}

// The world's heights between which some crest may fall, with room for its smoothed edge.
vec2 HillsBetween() {
  vec3 reach = kLongWaves + kShortWaves + 1.0 / _PixelsPerUnit;
  float scale = BackdropScale();
  float farTop = _View.y + (kMiddles.x + reach.x - _View.y * kFarPace.y) / scale;
  float nearTop = _View.y + (kMiddles.y + reach.y - _View.y * kNearPace.y) / scale;
  return vec2(kMiddles.z - reach.z, max(max(farTop, nearTop), kMiddles.z + reach.z));
}

void main() {
  vec4 world = WorldPosition();
  vec2 hills = HillsBetween();
#if defined(OPEN_AIR)
  world.y = max(world.y, hills.y);
#elif defined(DEEP_EARTH)
  world.y = min(world.y, hills.x);
#else
  world.y = clamp(world.y, hills.x, hills.y);
#endif
  vec2 far = InBackdrop(world.xy, kFarPace);
  vec2 near = InBackdrop(world.xy, kNearPace);
  vAir = Air(world.y);
  vEarth = Earth(world.y);
  vAcross = vec3(far.x / 9.0 + 0.3, near.x / 12.5, world.x / 5.0);
  vHeight = vec3(far.y, near.y, world.y) - kMiddles;
  gl_Position = BehindAll(world);
}
#else
// Close to a sine of period 1, and much cheaper.
vec3 Wave(vec3 x) {
  vec3 t = fract(x) - 0.5;
  return t * (8.0 - 16.0 * abs(t));
}

void main() {
#if defined(OPEN_AIR)
  pixel = vec4(vAir, 1.0);
#elif defined(DEEP_EARTH)
  pixel = vec4(vEarth, 1.0);
#else
  vec3 crest = Wave(vAcross) * kLongWaves + Wave(vAcross * 0.43) * kShortWaves;
  vec3 below = clamp((crest - vHeight) * _PixelsPerUnit + 0.5, 0.0, 1.0);
  vec3 shown = mix(mix(mix(vAir, Rgb(0xBFE6DA), below.x), Rgb(0xA6DDB8), below.y), vEarth, below.z);
  pixel = vec4(shown, 1.0);
#endif
}
#endif
