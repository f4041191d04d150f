#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/scene/scene_object.h"

namespace kelmo {

class Material;
class Mesh;
class RenderTarget;
class Texture;

namespace Graphics {

// Adds to this frame's list, which every camera that renders later in the frame sees. The mesh and the material are
// borrowed until the frame has been drawn. Small meshes in a row with one material become one draw call, and reach
// the shader in world space. A draw is sorted by `sortDepth`, or else by the z of its centre.
void Draw(const Mesh& mesh, const Matrix4& transform, const Material& material, Layer layer = Layer::Default,
          std::optional<float> sortDepth = {});

// A thin line of the world, over everything else, for this frame.
void DebugLine(const Vector3& from, const Vector3& to, const Color& color);

// Blends a colour over all that the current camera has drawn. For a camera's PostRender.
void Tint(const Color& color);

// Copies a rectangle of what the current camera has drawn to fill the whole of `target`, smoothly scaled, without
// leaving the GPU. For a camera's PostRender, before anything else is drawn over it. The rectangle is in shares of
// the camera's view, 0..1 from the bottom left. False, with nothing copied, when the frame does not fill the screen.
bool CopyView(const Rect& area, const RenderTarget& target);

// The graphics build each way of drawing, and of copying a view, the first time that it is asked for: on a software
// renderer, that takes up to several frames. A scene that loads the next one can have them built in its own frames.
// Copies whatever the screen holds once into `target`, even in a frame that fills no pixels.
void PrepareCopyView(const RenderTarget& target);
// Draws each of `ways` once, hidden, at the start of the coming frames, a few a frame; true once all have been. What
// is not a way of drawing, or does not build, is left out.
bool PrepareDraws(const std::vector<std::string>& ways);
bool IsWayOfDrawing(std::string_view line);
// What the scene that is being built shows, such as the world: its draws are remembered under that as well.
void Shows(std::string_view shown);
// The ways that draws on the screen have taken while `scene` played, or only while it showed `shown`, one line each,
// as PrepareDraws takes them.
std::vector<std::string> WaysOfDrawing(std::string_view scene, std::string_view shown = {});

// `scene` begins, and the others' draws are done. Of the programs, only those that it drew with the last time that
// it played, and those prepared for it, are kept: on a software renderer each holds about a megabyte. Whatever draws
// with another builds it again, in much less time than a way of drawing first takes.
void BeginScene(std::string_view scene);

// Of the last whole frame.
int DrawCallCount();

// From now on every view leaves out the draws for which `keep` answers false; an empty one keeps them all. For
// measuring what each part of the picture costs.
using DrawFilter = bool (*)(const Material& material, Layer layer);
void KeepOnly(DrawFilter keep);

}  // namespace Graphics

// Drawing in pixels from the TOP left, over all the cameras. For Component::OnOverlay. A lower depth is on top; at
// equal depth, what comes later.
namespace Overlay {

void Fill(const Rect& area, const Color& color, int depth = 0);
void Draw(const Rect& area, std::shared_ptr<const Texture> texture, const Color& tint = kWhite, int depth = 0);

}  // namespace Overlay
}  // namespace kelmo
