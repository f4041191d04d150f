// The indoor backdrop: striped paper with small flowers, in lamplight.
#include "backdrop.glsl"

varying vec2 vPaper;
varying vec2 vFromMiddle;

#ifdef VERTEX
void main() {
  vec4 world = WorldPosition();
  vPaper = InBackdrop(world.xy, vec2(0.85));
  vFromMiddle = (world.xy - _View.xy) / _View.z;
  gl_Position = BehindAll(world);
}
#else
void main() {
  float sharpness = _PixelsPerUnit / BackdropScale();
  vec2 tile = abs(fract(vPaper) - 0.5);
  float stripe = clamp((tile.x - 0.3) * sharpness + 0.5, 0.0, 1.0);

  // Four petals are one circle, folded twice.
  vec2 flower = abs(vec2(tile.x, tile.y - 0.5 * step(0.5, fract(vPaper.x * 0.5))));
  float petals = clamp((0.06 - length(flower - 0.055)) * sharpness + 0.5, 0.0, 1.0);

  vec3 paper = mix(mix(Rgb(0xFFEBC9), Rgb(0xFBDDB4), stripe), Rgb(0xF9C9AC), petals);
  pixel = vec4(paper * (1.0 - dot(vFromMiddle, vFromMiddle) * vec3(0.03, 0.07, 0.09)), 1.0);
}
#endif
