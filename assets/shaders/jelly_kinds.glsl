// How a jelly's vertex colour and uv2 name its kind. The four bytes are the texture indices of its slots.
#include "rgb.glsl"

// By texture index: the colour that a kind has in a pattern.
const int kKindColors[16] = int[](0xFFF6E3, 0x63C26B, 0xF2635F, 0xFFCF4A, 0xF1E8FF, 0xA98AD9, 0xB9DE3A, 0x58BFF0,
                                  0xE58B55, 0xFF8FC0, 0x57408F, 0xC2407F, 0x2BB0B3, 0x4C8BE0, 0xDB52D6, 0xD5ECF7);

int KindOf(float slot) { return int(slot * 255.0 + 0.5) & 15; }
vec3 KindColor(float slot) { return Rgb(kKindColors[KindOf(slot)]); }

// Both atlases are rows of slots, each one cell with a border of 6 % round it.
const vec2 kTileSlots = vec2(8.0, 2.0);
const vec2 kPatternSlots = vec2(3.0, 1.0);
const float kCellInSlot = 100.0 / 112.0;

// The uv of a cell's lower left corner.
vec2 SlotCorner(vec2 slot, vec2 slots) { return (slot + (1.0 - kCellInSlot) / 2.0) / slots; }
vec2 TileCorner(int kind) { return SlotCorner(vec2(kind % 8, 1 - kind / 8), kTileSlots); }
vec2 PatternCorner(float uv2x) { return SlotCorner(vec2(floor(uv2x * 3.0 + 0.5), 0.0), kPatternSlots); }
