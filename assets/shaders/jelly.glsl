// A jelly. It is compiled with the name of its render type defined, and with
//   EDGE     to cut and shade its outline from the normals (see jelly_mesh_factory.h);
//   ON_GRID  when it lies in the world, where each cell may differ a little from the next;
//   FLAT     for quarters that are joined on all their sides, whose normals point straight out: there the outline
//            gives back the body as it is, so they look the colour up as EDGE does and skip the rest.
// Away from the outline EDGE changes nothing, so a cell looks the same whichever way it is drawn.
#include "jelly_kinds.glsl"

const float kTau = 6.2831853;

#if defined(MULTI)
const vec2 kCellInAtlas = kCellInSlot / kPatternSlots;
flat varying vec3 vSlot3;
flat varying mat3 vSlotsBeyond3;
#else
const vec2 kCellInAtlas = kCellInSlot / kTileSlots;
#endif

// The two kinds of ground fill whole screens. Their pixels only look the colour up.
#if !defined(EDGE) && !defined(FLAT) && (defined(NORMAL) || defined(MULTI))
#define PLAIN_LOOKUP
#endif

varying vec2 vPattern;  // Where in the tile, or with PLAIN_LOOKUP in the atlas.
flat varying vec2 vCorner;
flat varying vec2 vBeat;  // What moves the pattern; each type has its own use for it.
#ifdef EDGE
varying vec2 vCell;
varying vec2 vLean;
flat varying float vPinch;
flat varying float vRipple;
#endif

#ifdef VERTEX
uniform float _RepeatTime;
uniform float _RepeatTime2;
uniform float _RepeatTime01;

vec2 Dice(vec2 cell) {
  uint bits = uint(int(cell.x) + 4096) * 0x9E3779B1u ^ uint(int(cell.y) + 4096) * 0x85EBCA77u;
  bits = (bits ^ (bits >> 15)) * 0x2C1B3C6Du;
  return vec2(bits >> 24, (bits >> 16) & 255u) / 256.0;
}

vec2 Mirrored(vec2 point, vec2 dice) { return mix(point, 1.0 - point, step(0.5, dice)); }

void main() {
  vec4 world = WorldPosition();
  gl_Position = _ViewProjection * world;
#ifdef ON_GRID
  vec2 cell = floor(world.xy - uv + 0.5);
#else
  vec2 cell = vec2(0.0);
#endif
  vec2 dice = Dice(cell);
  int kind = KindOf(color.r);
  vCorner = TileCorner(kind);
  vPattern = uv;
  vBeat = vec2(0.0);

#if defined(NORMAL)
  const int kGrass = 1, kCrumbling = 5;
  if (kind == kGrass || kind == kCrumbling) vPattern = Mirrored(uv, dice);
#elif defined(MULTI)
  vCorner = PatternCorner(uv2.x);
  vSlot3 = KindColor(color.a);
  vSlotsBeyond3 = mat3(KindColor(color.r) - vSlot3, KindColor(color.g) - vSlot3, KindColor(color.b) - vSlot3);
  // The walls indoors are a pattern of water, brick and red. A whole screen of it is drawn tone on tone.
  if (ivec4(color * 255.0 + 0.5) == ivec4(7, 8, 2, 0)) {
    vSlotsBeyond3 = mat3(Rgb(0xEBBF92) - vSlot3, Rgb(0xCE8F63) - vSlot3, Rgb(0xC28057) - vSlot3);
  }
#elif defined(WATER)
  vec2 column = Dice(vec2(cell.x, 0.0));
  vPattern = Mirrored(uv, vec2(column.x, 0.0)) - vec2(0.0, 3.0 * _RepeatTime01 + column.y);
  vPattern.x += 0.03 * sin(kTau * (_RepeatTime2 + column.y));
#elif defined(MAGIC) || defined(MAGIC_ALPHA)
  vPattern = (uv - 0.5) * (0.99 + 0.11 * sin(kTau * (_RepeatTime2 + dice.x))) + 0.5;
#elif defined(SPACE)
  float turn = kTau * (2.0 * _RepeatTime01 + dice.x);
  vBeat = vec2(cos(turn), sin(turn));
#elif defined(CONVEYOR_UL)
  vPattern.x += _RepeatTime;
#elif defined(CONVEYOR_DR)
  vPattern.x -= _RepeatTime;
#elif defined(SUPER_BOUNCE)
  vPattern.y -= 0.09 * abs(sin(kTau * _RepeatTime2)) - 0.05;
#elif defined(DANCE)
  float turn = kTau * (_RepeatTime2 + (cell.x + cell.y) / 4.0);
  vBeat = vec2(cos(turn), sin(turn));
#endif

#ifdef PLAIN_LOOKUP
  vPattern = vCorner + vPattern * kCellInAtlas;
#endif
#ifdef EDGE
  vCell = uv;
  // At rest a corner leans 0 or 45 degrees, which this reads as 0 or 1 as the slope would. A morph turns the normals
  // at an even pace, and the outline only shows from a lean of 0.4 on: read as the root of the angle, a side that
  // joins or lets go changes on most frames of the morph, not only on the two in which it leans widest.
  vLean = sign(normal.xy) * sqrt(atan(abs(normal.xy), vec2(-normal.z)) / (kTau / 8.0));
  vPinch = 2.0 - 2.0 * length(normal);
  vRipple = _RepeatTime2;
#endif
}

#else
uniform sampler2D _MainTex;
uniform float _Opacity;

vec3 Body() {
#if defined(PLAIN_LOOKUP)
  vec3 body = texture(_MainTex, vPattern).rgb;
#else
  vec2 point = fract(vPattern);
#ifdef SPACE
  point = clamp(mat2(vBeat.x, vBeat.y, -vBeat.y, vBeat.x) * (point - 0.5) + 0.5, 0.0, 1.0);
#endif
  vec3 body = texture(_MainTex, vCorner + point * kCellInAtlas).rgb;
#endif

#if defined(MULTI)
  body = vSlot3 + vSlotsBeyond3 * body;
#elif defined(DANCE)
  // The light goes round the four lamps; the ground between them has too little green to catch it.
  float lit = dot(sign(point - 0.5), vBeat) * smoothstep(0.3, 0.5, body.g) * smoothstep(0.17, 0.19, length(point - 0.5));
  body = mix(body, vec3(1.0), max(lit, 0.0) * 0.5);
#endif
  return body;
}

#ifdef EDGE
const float kRadius = 0.3;               // Of the corners, in cells.
const float kRimShare = 2.0 * kRadius;   // Of the way from a cell's middle to its side.
const vec2 kLight = vec2(-0.45, 0.893);

// 0 below the threshold, 1 above it, and a pixel's width between; for lengths measured in rims.
float Inside(float margin) { return clamp(margin * kRadius * _PixelsPerUnit + 0.5, 0.0, 1.0); }

void main() {
  // Both point out of the body and reach length 1 at its outline: `swell` from the cell's middle on, `rim` from
  // where the rounding begins. At an inner corner they fan out from the corner's point, so that the light and shade
  // of the two open sides that meet there go round into each other.
  vec2 side = 2.0 * fract(vCell) - 1.0;
  vec2 toCorner = sign(side) - side;
  float cornerDistance = length(toCorner) + 1e-4;
  vec2 fan = toCorner * (vPinch / cornerDistance);
  vec2 swell = vLean + fan * max(1.0 - cornerDistance, 0.0);
  vec2 rim = (vLean - clamp(vLean, kRimShare - 1.0, 1.0 - kRimShare) + fan * max(kRimShare - cornerDistance, 0.0)) /
             kRimShare;
  float outward = length(rim);
  float outward2 = outward * outward;

  // Dark all round where the eye looks through more of it, darkest below; and the light that comes in at the top
  // gathers again just above the lower rim, as in a wine gum.
  vec3 body = Body();
  vec3 shade = body * (0.34 + 0.48 * body) * vec3(1.0, 0.95, 1.08);
  vec3 glow = body * (2.0 - body);
  float lit = dot(swell, kLight);
  float rimLit = dot(rim, kLight);
  float shadow = outward2 * (0.52 - 0.3 * rimLit) + max(-rim.y, 0.0) * 0.3;
  float gathered = max(-lit, 0.0) * max(1.0 - 1.6 * outward, 0.0);
  body = mix(mix(body, glow, min(max(lit, 0.0) * lit * 0.9, 0.75) + gathered * gathered * 1.7), shade, min(shadow, 1.0));

  // The gleam runs along whatever faces the light, and tapers where the outline turns away.
  float facing = rimLit / (outward + 1e-4);
#ifdef WATER
  float wave = fract(2.0 * vCell.x + vRipple) - 0.5;
  float middle = 0.6 + 1.6 * wave * (1.0 - 2.0 * abs(wave)) * max(rim.y, 0.0) / (outward + 1e-4);
#else
  const float middle = 0.54;
#endif
  float gleam = Inside(0.26 * smoothstep(-0.05, 1.05, facing) - 0.125 - abs(outward - middle)) * (0.3 + 0.7 * outward);
  // The gleam is the light on an open side, and ends where that side does: at an inner corner the outline turns square
  // into the next side, and a gleam that went round with the shade would run on into the wall beyond the corner.
  gleam *= 1.0 - smoothstep(0.0, 1.0, vPinch);

  // The outline is drawn a little wide, so that no light shows between two bodies that touch.
  float coverage = Inside(1.0 - outward + 0.35 / (kRadius * _PixelsPerUnit));
  float opacity = mix(_Opacity, 1.0, min(outward2 * 0.6, 1.0));
  pixel = mix(vec4(body, 1.0) * opacity, vec4(1.0), gleam) * coverage;
}
#else
void main() { pixel = vec4(Body(), 1.0) * _Opacity; }
#endif
#endif
