// The toolbar's trackball: twelve spots that roll with it, under a light that does not.
varying vec3 vOnBall;
varying vec3 vNormal;

#ifdef VERTEX
void main() {
  vOnBall = vec3(uv, uv2.x);
  vNormal = mat3(_Model) * normal;
  gl_Position = _ViewProjection * WorldPosition();
}
#else
const vec3 kBall = vec3(0.298, 0.545, 0.878);
const vec3 kSpot = vec3(1.0, 0.812, 0.290);  // Not the cream of the rim, or a spot at the edge would look like a bite.
const vec3 kShade = vec3(0.74, 0.78, 0.88);
const vec2 kIcosahedron = vec2(0.5257, 0.8507);

void main() {
  vec3 folded = abs(normalize(vOnBall));
  float nearest = max(dot(folded.xy, kIcosahedron), max(dot(folded.yz, kIcosahedron), dot(folded.zx, kIcosahedron)));
  float spot = clamp((nearest - 0.968) / (fwidth(nearest) + 1e-5) + 0.5, 0.0, 1.0);

  vec2 seen = normalize(vNormal).xy;
  float onePixel = 1.2 / _PixelsPerUnit;
  vec3 colour = mix(kBall, kSpot, spot);
  colour *= mix(vec3(1.0), kShade, smoothstep(0.8, 1.15, length(seen - vec2(-0.14, 0.18))));
  colour = mix(colour, vec3(1.0), 0.35 - 0.35 * smoothstep(0.0, 0.42, length(seen - vec2(-0.34, 0.52))));

  // Cut off inside the mesh's own outline, which has corners.
  pixel = vec4(colour, 1.0) * clamp((0.97 - length(seen)) / onePixel, 0.0, 1.0);
}
#endif
