// The outdoor backdrop: air that deepens into space, two ranges of hills, and the earth below. It is drawn in parts,
// each squeezing its mesh to its own heights: with OPEN_AIR the quad above every crest, with DEEP_EARTH the quad below
// the earth's, and between them the band of the hills, cut into columns. With HILL_FLATS the pieces of a column where
// no crest can fall are filled with the one colour that shows there; the pieces around the crests pay for the waves:
// with FAR_CREST those of the far hills alone, with NEAR_CREST those of both hills, and with no part named all three.
#include "backdrop.glsl"

// How far the far hills, the near hills and the earth's edge rise and fall about their middle lines: the long waves
// and the short waves that add up to their crests.
const vec3 kLongWaves = vec3(0.55, 0.38, 0.12);
const vec3 kShortWaves = vec3(0.4, 0.25, 0.15);
const vec2 kFarPace = vec2(0.2, 0.5);
const vec2 kNearPace = vec2(0.4, 0.7);
const vec3 kMiddles = vec3(0.75, 0.2, -2.2);  // Of the far and near hills in the backdrop, and of the earth in the world.

vec3 FarHills() { return Rgb(0xBFE6DA); }
vec3 NearHills() { return Rgb(0xA6DDB8); }

#ifdef HILL_FLATS
varying vec3 vShown;
#else
varying vec3 vAir;
varying vec3 vEarth;
varying vec3 vAcross;  // For the far hills, the near hills and the earth: the place along their waves,
varying vec3 vHeight;  // and the height above their middle lines.
#endif

// Close to a sine of period 1, and much cheaper.
vec3 Wave(vec3 x) {
  vec3 t = fract(x) - 0.5;
  return t * (8.0 - 16.0 * abs(t));
}

vec3 Crest(vec3 across) { return Wave(across) * kLongWaves + Wave(across * 0.43) * kShortWaves; }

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

vec3 Across(vec2 far, vec2 near, float x) { return vec3(far.x / 9.0 + 0.3, near.x / 12.5, x / 5.0); }

#if !defined(OPEN_AIR) && !defined(DEEP_EARTH)
// A column of the band has these heights, from the bottom: its foot, the top of the earth's edge, the foot and the top
// of where the near crests may fall, the same for the far ones, and its top. A piece between two of them that holds
// no crest shows one colour only. A vertex has, in `uv`, how far the column's middle lies from it in the quad, and the
// number of the height at its piece's foot: this gives the foot and the top of its piece.
vec2 PieceEnds(vec4 world, vec2 hills) {
  float toWorld = 2.0 * _View.z;  // The quad fills the view.
  float middle = world.x + uv.x * toWorld;
  float halfWidth = abs(uv.x) * toWorld;
  float scale = BackdropScale();
  vec3 across = Across(InBackdrop(vec2(middle, 0.0), kFarPace), InBackdrop(vec2(middle, 0.0), kNearPace), middle);
  // A crest rises or falls by at most this much on either side of the column's middle.
  vec3 slope = 8.0 * (kLongWaves + 0.43 * kShortWaves) * vec3(scale / 9.0, scale / 12.5, 1.0 / 5.0);
  vec3 reach = slope * halfWidth + 1.0 / _PixelsPerUnit;
  vec3 crest = Crest(across);
  vec3 low = crest - reach + kMiddles;
  vec3 high = crest + reach + kMiddles;
  vec2 pace = vec2(kFarPace.y, kNearPace.y);
  vec2 farNearLow = _View.y + (low.xy - _View.y * pace) / scale;
  vec2 farNearHigh = _View.y + (high.xy - _View.y * pace) / scale;

  float heights[7];
  heights[0] = hills.x;
  heights[1] = high.z;
  heights[2] = max(farNearLow.y, heights[1]);
  heights[3] = max(farNearHigh.y, heights[2]);
  heights[4] = max(farNearLow.x, heights[3]);
  heights[5] = max(farNearHigh.x, heights[4]);
  heights[6] = hills.y;
  int foot = int(uv.y);
  vec2 ends = vec2(heights[foot], heights[foot + 1]);
#ifndef HILL_FLATS
  // The pieces with crests are drawn over the flat ones, a little taller, so that no seam can open between them: too
  // little to reach the smoothed edge of a crest that the piece leaves out.
  ends += vec2(-0.25, 0.25) / _PixelsPerUnit;
#endif
  return clamp(ends, hills.x, hills.y);
}

float WorldHeight(float heightInQuad) { return (_Model * vec4(position.x, heightInQuad, 0.0, 1.0)).y; }
#endif

void main() {
  vec4 world = WorldPosition();
  vec2 hills = HillsBetween();
#if defined(OPEN_AIR)
  world.y = max(world.y, hills.y);
#elif defined(DEEP_EARTH)
  world.y = min(world.y, hills.x);
#else
  // A vertex lies on a line between two strips of the quad, and `uv2` has the lines below and above it: the air and
  // the earth must change evenly between them, as they do in the quad. One whose piece does not reach its line moves
  // to the piece's end, into the strip on that side, and so does the next vertex unless the piece ends in that strip.
  vec3 lines = clamp(vec3(WorldHeight(uv2.x), world.y, WorldHeight(uv2.y)), hills.x, hills.y);
  vec2 ends = PieceEnds(world, hills);
  world.y = clamp(lines.y, ends.x, ends.y);
  vec2 strip = world.y > lines.y ? lines.yz : world.y < lines.y ? lines.xy : lines.yy;
  float along = strip.y > strip.x ? (world.y - strip.x) / (strip.y - strip.x) : 0.0;
  vec3 air = mix(Air(strip.x), Air(strip.y), along);
#endif
#ifdef HILL_FLATS
  float shows = color.r * 255.0;
  vShown = shows < 0.5 ? NearHills() : shows < 1.5 ? FarHills() : air;
#elif !defined(OPEN_AIR) && !defined(DEEP_EARTH)
  vec2 far = InBackdrop(world.xy, kFarPace);
  vec2 near = InBackdrop(world.xy, kNearPace);
  vAir = air;
  vEarth = mix(Earth(strip.x), Earth(strip.y), along);
  vAcross = Across(far, near, world.x);
  vHeight = vec3(far.y, near.y, world.y) - kMiddles;
#else
  vec2 far = InBackdrop(world.xy, kFarPace);
  vec2 near = InBackdrop(world.xy, kNearPace);
  vAir = Air(world.y);
  vEarth = Earth(world.y);
  vAcross = Across(far, near, world.x);
  vHeight = vec3(far.y, near.y, world.y) - kMiddles;
#endif
  gl_Position = BehindAll(world);
}
#else
void main() {
#if defined(OPEN_AIR)
  pixel = vec4(vAir, 1.0);
#elif defined(DEEP_EARTH)
  pixel = vec4(vEarth, 1.0);
#elif defined(HILL_FLATS)
  pixel = vec4(vShown, 1.0);
#elif defined(FAR_CREST)
  float below = clamp((Crest(vAcross).x - vHeight.x) * _PixelsPerUnit + 0.5, 0.0, 1.0);
  pixel = vec4(mix(vAir, FarHills(), below), 1.0);
#elif defined(NEAR_CREST)
  vec2 below = clamp((Crest(vAcross).xy - vHeight.xy) * _PixelsPerUnit + 0.5, 0.0, 1.0);
  pixel = vec4(mix(mix(vAir, FarHills(), below.x), NearHills(), below.y), 1.0);
#else
  vec3 below = clamp((Crest(vAcross) - vHeight) * _PixelsPerUnit + 0.5, 0.0, 1.0);
  vec3 shown = mix(mix(mix(vAir, FarHills(), below.x), NearHills(), below.y), vEarth, below.z);
  pixel = vec4(shown, 1.0);
#endif
}
#endif
