// The paint tool: a stripe for each kind in its paint, under the pen's drawing.
varying vec2 vUv;

#ifdef VERTEX
void main() {
  vUv = uv;
  gl_Position = _ViewProjection * WorldPosition();
}
#else
uniform sampler2D _MainTex;  // Left half: where the paint shows. Right half: what lies over it.
uniform vec4 _Paint0;
uniform vec4 _Paint1;
uniform vec4 _Paint2;
uniform vec4 _Paint3;
uniform float _PaintCount;

vec3 Stripe(float index) {
  float slot = mod(index + 0.5, _PaintCount);
  return (slot < 1.0 ? _Paint0 : slot < 2.0 ? _Paint1 : slot < 3.0 ? _Paint2 : _Paint3).rgb;
}

void main() {
  float along = 7.0 * vUv.y + vUv.x - 0.7;
  vec3 paint = mix(Stripe(floor(along) - 1.0), Stripe(floor(along)), smoothstep(0.0, 0.1, fract(along)));
  float painted = texture(_MainTex, vec2(0.5 * vUv.x, vUv.y)).a;
  vec4 drawing = texture(_MainTex, vec2(0.5 * vUv.x + 0.5, vUv.y));
  pixel = drawing + vec4(paint, 1.0) * painted * (1.0 - drawing.a);
}
#endif
