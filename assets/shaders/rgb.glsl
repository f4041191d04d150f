// From a number written as 0xRRGGBB.
vec3 Rgb(int rgb) { return vec3(rgb >> 16, (rgb >> 8) & 255, rgb & 255) / 255.0; }
