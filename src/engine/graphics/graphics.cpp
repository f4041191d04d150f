/*
 * Passes drawing requests on to whichever renderer Renderer::Current() gives at the time of the
 * call, and keeps no state here.
 */
#include "engine/graphics/graphics.h"

#include "engine/graphics/renderer.h"

namespace kelmo {

void Graphics::Draw(const Mesh& mesh, const Matrix4& transform, const Material& material, Layer layer,
                    std::optional<float> sortDepth) {
  // An empty `sortDepth` goes on as it is, which leaves the choice of the depth to the renderer.
  Renderer::Current().Add(mesh, transform, material, layer, sortDepth);
}

void Graphics::DebugLine(const Vector3& from, const Vector3& to, const Color& color) {
  Renderer::Current().AddDebugLine(from, to, color);
}

void Graphics::Tint(const Color& color) { Renderer::Current().Tint(color); }

bool Graphics::CopyView(const Rect& area, const RenderTarget& target) {
  return Renderer::Current().CopyView(area, target);
}

void Graphics::PrepareCopyView(const RenderTarget& target) { Renderer::Current().PrepareCopy(target); }

void Graphics::BeginScene(std::string_view scene) { Renderer::Current().BeginScene(scene); }

bool Graphics::PrepareDraws(const std::vector<std::string>& ways) { return Renderer::Current().PrepareDraws(ways); }

// Parses the line and keeps only whether that worked; ReadWay is static, so this needs no current
// renderer.
bool Graphics::IsWayOfDrawing(std::string_view line) { return Renderer::ReadWay(line).has_value(); }

void Graphics::Shows(std::string_view shown) { Renderer::Current().Shows(shown); }

std::vector<std::string> Graphics::WaysOfDrawing(std::string_view scene, std::string_view shown) {
  return Renderer::Current().WaysOfDrawing(scene, shown);
}

int Graphics::DrawCallCount() { return Renderer::Current().DrawCallCount(); }

void Graphics::KeepOnly(DrawFilter keep) { Renderer::Current().KeepOnly(keep); }

// A fill is a draw with a null texture and its colour as the tint, so both kinds reach AddOverlay
// in the order of the calls, which settles equal depths.
void Overlay::Fill(const Rect& area, const Color& color, int depth) { Draw(area, nullptr, color, depth); }

void Overlay::Draw(const Rect& area, std::shared_ptr<const Texture> texture, const Color& tint, int depth) {
  Renderer::Current().AddOverlay(area, std::move(texture), tint, depth);
}

}  // namespace kelmo
