#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/texture.h"

namespace kelmo {

// The frame's list of draws, and the only code that draws it. The game reaches it through Graphics and Overlay.
class Renderer {
  struct View {
    const RenderTarget* target = nullptr;
    Matrix4 viewProjection;
    Rect area;
    unsigned layerMask = 0;
    Camera::Clear clear = Camera::Clear::Nothing;
    Color clearColor;
  };

 public:
  static constexpr PropertyId kFixedZ = "_FixedZ";

  // Needs a current GL context.
  Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer();

  static Renderer& Current();

  // A way of drawing as PrepareDraws takes it, "jelly NORMAL,FLAT 24": the shader, its defines joined by commas or
  // "-", and its bits. The list of them ships with the game, and is read as any file from outside would be.
  struct WrittenWay {
    std::string shader;
    std::string defines;  // Blanks between.
    uint32_t bits;

    bool operator==(const WrittenWay&) const = default;
  };
  // Nothing unless the line names a shader among the assets, with defines that are names such as ON_GRID, and bits
  // that say a way of blending.
  static std::optional<WrittenWay> ReadWay(std::string_view line);
  static std::string LineOf(const WrittenWay& way);

  // Makes a camera's view the current one for a while; views nest.
  class Viewing {
   public:
    Viewing(Renderer& renderer, const Camera& camera);
    Viewing(const Viewing&) = delete;
    Viewing& operator=(const Viewing&) = delete;
    ~Viewing() { renderer_.view_ = outer_; }

   private:
    Renderer& renderer_;
    View outer_;
  };

  // `viewport` is where the game's screen lies in the window. Without `rasterise` everything runs but the filling
  // of the screen's pixels.
  void BeginFrame(glm::ivec4 viewport, bool rasterise);
  void EndFrame();

  bool Sees(Layer layer) const { return view_.layerMask & MaskOf(layer); }
  void Add(const Mesh& mesh, const Matrix4& transform, const Material& material, Layer layer,
           std::optional<float> sortDepth);

  // Draws the frame's list, and for this view alone whatever `addSceneDraws` adds to it.
  void DrawView(void (*addSceneDraws)());

  void Tint(const Color& color);
  bool CopyView(const Rect& area, const RenderTarget& target) const;
  void AddDebugLine(const Vector3& from, const Vector3& to, const Color& color);
  void AddOverlay(const Rect& area, std::shared_ptr<const Texture> texture, const Color& tint, int depth);
  void DrawOverlay();

  void KeepOnly(bool (*keep)(const Material&, Layer)) { keep_ = keep; }

  // See Graphics::BeginScene, Shows, PrepareCopyView, PrepareDraws and WaysOfDrawing.
  void BeginScene(std::string_view scene);
  void Shows(std::string_view shown);
  void PrepareCopy(const RenderTarget& target) const;
  bool PrepareDraws(const std::vector<std::string>& ways);
  std::vector<std::string> WaysOfDrawing(std::string_view scene, std::string_view shown) const;

  Image ReadScreen() const;
  int DrawCallCount() const { return lastDrawCalls_; }

 private:
  struct Draw {
    const Mesh* mesh;
    const Material* material;
    Matrix4 transform;
    Rect area;
    Layer layer;
    float depth;
  };

  struct SortKey {
    bool inFront;  // Of the background.
    float nearness;
    int queue;
    uint32_t index;

    auto operator<=>(const SortKey&) const = default;
  };

  // Draws in a row that take one call. A large mesh is drawn from its own buffers, the others from `batched_`.
  struct Batch {
    const Material* material;
    float scale;
    const Draw* alone;
    size_t firstIndex;
    size_t indexCount;
  };

  // What the graphics build a way of drawing for, the first time that it is asked for: the program, how its pixels
  // meet the screen, and of each of its pictures the filtering, the wrapping and whether its sides are powers of two.
  struct Way {
    const Shader* shader;
    uint32_t bits;

    bool operator==(const Way&) const = default;
  };

  struct OverlayDraw {
    Rect area;
    std::shared_ptr<const Texture> texture;
    Color tint;
    int depth;
  };

  glm::ivec4 Viewport() const;
  float PixelsPerUnit() const;
  void BindTarget() const;
  void ClearTarget() const;
  void CullAndSort();
  void FormBatches();
  void DrawBatch(const Batch& batch);
  void DrawFlat(const Mesh& mesh, const Matrix4& transform, std::shared_ptr<const Texture> texture, const Color& tint);
  void DrawDebugLines();
  void UseMaterial(const Material& material, const Matrix4& model, float scale);
  int LevelToDraw(const Texture& texture, float scale) const;
  Way WayOf(const Material& material, float scale) const;
  void Note(const Way& way);
  void DrawPreparedWays();
  void SendProperties(const Material& material, float scale) const;
  void DrawTriangles(const Mesh& mesh, size_t firstIndex, size_t indexCount);
  static void BindMesh(const Mesh& mesh);

  View view_;
  glm::ivec4 screenViewport_;
  bool rasterise_ = true;
  std::vector<Draw> draws_;
  std::vector<SortKey> order_;
  std::vector<Batch> batches_;
  std::vector<OverlayDraw> overlay_;
  Mesh batched_;
  Mesh debugLines_;
  Texture white_;
  std::shared_ptr<Material> flat_;
  bool (*keep_)(const Material&, Layer) = nullptr;
  int drawCalls_ = 0;
  int lastDrawCalls_ = 0;
  std::vector<std::pair<Way, std::string>> waysByScene_;  // Also under "<scene>.<shown>".
  std::string shown_;
  std::string keptUnder_;  // Where what the scene shows keeps its ways in the cache, from its opening on.
  std::vector<Way> builtWays_;
  std::vector<Way> preparedWays_;  // Drawn hidden, or left out in a frame that fills no pixels.
  std::vector<Way> waysToPrepare_;
  std::map<uint32_t, std::shared_ptr<Texture>> standIns_;
  bool preparing_ = false;
  bool begun_ = false;
};

}  // namespace kelmo
