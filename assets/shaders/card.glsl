// A picture, tinted.
varying vec2 vUv;
varying vec4 vTint;

#ifdef VERTEX
uniform vec4 _TilingAndOffset;
uniform vec4 _Color;
uniform float _Alpha;

void main() {
  vec4 tint = color * _Color;
  vTint = vec4(tint.rgb, 1.0) * clamp(tint.a * _Alpha, 0.0, 1.0);
  vUv = uv * _TilingAndOffset.xy + _TilingAndOffset.zw;
  gl_Position = _ViewProjection * WorldPosition();
}
#else
uniform sampler2D _MainTex;

void main() { pixel = texture(_MainTex, vUv) * vTint; }
#endif
