// Vertex colours alone: the cheapest way to fill a screen.
varying vec4 vColor;

#ifdef VERTEX
void main() {
  vColor = color;
  gl_Position = _ViewProjection * WorldPosition();
}
#else
void main() { pixel = vColor; }
#endif
