// The outdoor backdrop: air that deepens into space, two ranges of hills, and the earth below.
#include "backdrop.glsl"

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

void main() {
  vec4 world = WorldPosition();
  vec2 far = InBackdrop(world.xy, vec2(0.2, 0.5));
  vec2 near = InBackdrop(world.xy, vec2(0.4, 0.7));
  vAir = Air(world.y);
  vEarth = Earth(world.y);
  vAcross = vec3(far.x / 9.0 + 0.3, near.x / 12.5, world.x / 5.0);
  vHeight = vec3(far.y - 0.75, near.y - 0.2, world.y + 2.2);
  gl_Position = BehindAll(world);
}
#else
// Close to a sine of period 1, and much cheaper.
vec3 Wave(vec3 x) {
  vec3 t = fract(x) - 0.5;
  return t * (8.0 - 16.0 * abs(t));
}

void main() {
  vec3 crest = Wave(vAcross) * vec3(0.55, 0.38, 0.12) + Wave(vAcross * 0.43) * vec3(0.4, 0.25, 0.15);
  vec3 below = clamp((crest - vHeight) * _PixelsPerUnit + 0.5, 0.0, 1.0);
  vec3 shown = mix(mix(mix(vAir, Rgb(0xBFE6DA), below.x), Rgb(0xA6DDB8), below.y), vEarth, below.z);
  pixel = vec4(shown, 1.0);
}
#endif
