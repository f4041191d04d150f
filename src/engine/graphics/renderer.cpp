/*
 * Collects the draws of a frame and sends them to OpenGL ES, one view at a time. Add queues them;
 * DrawView culls and sorts them for the view in view_, merges small neighbours into shared batches
 * and draws those. Nearly every step reads view_, which also decides the framebuffer and the
 * viewport, so it must be set before anything is bound. Beside this, each new way of drawing, a
 * shader with its blending, culling and kinds of picture, is noted by scene, so that PrepareDraws
 * can have it compiled and drawn once before it is needed.
 */
#include "engine/graphics/renderer.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

#include <cassert>
#include <chrono>
#include <sstream>

#include "engine/graphics/screen.h"
#include "engine/io/files.h"
#include "engine/io/lists.h"
#include "engine/io/log.h"
#include "engine/io/split.h"
#include "engine/pictures/picture_work.h"
#include "engine/scene/scenes.h"

namespace kelmo {
namespace {

// The name that draws are noted under while `scene` shows `shown`.
std::string NotedUnder(std::string_view scene, std::string_view shown) {
  // Scene "map" showing "cave" is noted under "map.cave".
  return shown.empty() ? std::string(scene) : fmt::format("{}.{}", scene, shown);
}

// The ways that a world's first view takes, kept in the cache, so that even its first opening after the program
// starts is prepared. The cache is anyone's to change: only lines that name a way of drawing are taken.
std::filesystem::path KeptWays(std::string_view noted) {
  const std::filesystem::path& cache = Folders::Current().cache;
  // Without a cache folder the path stays empty, which KeepWays takes as nothing to write.
  return cache.empty() ? cache : cache / "preload" / fmt::format("{}_draws.txt", noted);
}

// A cache that cannot be written costs only the preparing ahead.
void KeepWays(std::string_view noted, const std::vector<std::string>& lines, bool anew) {
  const std::filesystem::path file = KeptWays(noted);
  std::error_code unwritable;
  if (file.empty() || !MakeFolders(file.parent_path(), unwritable)) return;
  // Since the lines are appended, the old file must go first. With no lines to keep, a fresh start
  // leaves no file at all.
  if (anew) Remove(file, unwritable);
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  if (!text.empty()) AppendToFile(file, text);
}

// Above this, moving the vertices costs more than a draw call saves.
constexpr size_t kLargestBatchedMesh = 96;
constexpr float kDebugLineWidth = 0.03f;
// What a frame may spend on decoding the sizes of pictures that draws have come to need, beyond the first picture.
constexpr double kDecodingMillisecondsPerFrame = 4;
const Matrix4 kIdentity(1);

Renderer* currentRenderer = nullptr;

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

const void* BufferOffset(size_t bytes) {
  // While a buffer is bound, OpenGL reads the pointer argument as a count of bytes into that
  // buffer.
  return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

// How much a transform enlarges a card, whichever way it is turned.
float ScaleOf(const Matrix4& transform) {
  // The z axis is left out, as a card has no thickness. A card scaled by 2 and 3 counts as 3, so
  // its picture is fine enough for the longer side.
  return std::sqrt(std::max(LengthSquared(transform[0]), LengthSquared(transform[1])));
}

// The vertex array and the vertex buffer must be bound already, because the array records both the
// layout and the buffer. Only the colour, being bytes, is normalised.
void DescribeVertex() {
  const auto attribute = [](GLuint location, GLint size, GLenum type, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex), BufferOffset(offset));
  };
  attribute(0, 3, GL_FLOAT, offsetof(Vertex, position));
  attribute(1, 3, GL_FLOAT, offsetof(Vertex, normal));
  attribute(2, 2, GL_FLOAT, offsetof(Vertex, uv));
  attribute(3, 2, GL_FLOAT, offsetof(Vertex, uv2));
  attribute(4, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
}

void SendVector(GLint location, GLenum type, const Vector4& value) {
  // Each call reads just the first one to four numbers of the vector. Whatever type is not listed
  // goes out as four.
  const auto send = type == GL_FLOAT        ? glUniform1fv
                    : type == GL_FLOAT_VEC2 ? glUniform2fv
                    : type == GL_FLOAT_VEC3 ? glUniform3fv
                                            : glUniform4fv;
  send(location, 1, glm::value_ptr(value));
}

// A way of drawing is written as: the shader, its defines joined by commas or "-", and its bits.
constexpr int kBlendBits = 2;
constexpr int kStateBits = kBlendBits + 1;
constexpr int kBitsPerPicture = 4;
// The blending and culling take 3 bits and each picture 4, so (32 - 3) / 4 = 7 pictures fit and
// the top bit stays unused.
constexpr int kMostPictures = (32 - kStateBits) / kBitsPerPicture;

// 8 & 7 is 0, while 6 & 5 is 4. Zero would pass too, but WayOf hands over sizes of at least 1.
bool IsPowerOfTwo(int size) { return (size & (size - 1)) == 0; }

uint32_t PictureBits(const TextureOptions& options, int width, int height) {
  // A smooth picture of 256 by 100 that does not repeat gives 1 + 4 = 5. DrawPreparedWays takes
  // these bits apart again, so the two must agree.
  return uint32_t{options.smooth} | uint32_t{options.repeat} << 1 | uint32_t{IsPowerOfTwo(width)} << 2 |
         uint32_t{IsPowerOfTwo(height)} << 3;
}

bool IsDefine(std::string_view name) {
  const auto upper = [](char letter) { return letter >= 'A' && letter <= 'Z'; };
  const auto digit = [](char letter) { return letter >= '0' && letter <= '9'; };
  return !name.empty() && upper(name[0]) &&
         std::ranges::all_of(name, [&](char letter) { return upper(letter) || digit(letter) || letter == '_'; });
}

bool IsShader(std::string_view name) {
  const std::string file = fmt::format("shaders/{}.glsl", name);
  std::error_code unreadable;
  // Only a name that Resolve leaves as it was is accepted, and a failing look at the file counts
  // as no shader instead of throwing.
  return !name.empty() && Assets::Resolve(file) == file &&
         std::filesystem::is_regular_file(Assets::Root() / file, unreadable);
}

}  // namespace

Renderer::Renderer() : white_(Image(1, 1, ToColor32(kWhite))), flat_(Material::Card()) {
  // There is one current renderer at a time, and the OpenGL calls below need a context that is
  // already there.
  currentRenderer = this;
  screenViewport_ = {0, 0, Screen::Width(), Screen::Height()};
  glDisable(GL_DITHER);
  GLint largestTexture = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture);
  PictureWork::SetLargestTextureSide(largestTexture);
}

Renderer::~Renderer() { currentRenderer = nullptr; }

Renderer& Renderer::Current() {
  assert(currentRenderer && "drawing needs a running engine");
  return *currentRenderer;
}

Renderer::Viewing::Viewing(Renderer& renderer, const Camera& camera) : renderer_(renderer), outer_(renderer.view_) {
  // The view is replaced as a whole, so nothing of the last one lingers. The target is a bare
  // pointer and must outlive the view.
  renderer.view_ = {.target = camera.target.get(),
                    .viewProjection = camera.Projection() * camera.WorldToCamera(),
                    .area = camera.View(),
                    .layerMask = camera.layerMask,
                    .clear = camera.clear,
                    .clearColor = camera.clearColor};
}

void Renderer::BeginFrame(glm::ivec4 viewport, bool rasterise) {
  screenViewport_ = viewport;
  rasterise_ = rasterise;
  drawCalls_ = 0;
  // For the bars of a letterbox, and for a scene without a camera. A camera's own clear then costs nothing more.
  view_ = {.clear = Camera::Clear::Color, .clearColor = kBlack};
  BindTarget();
  // The clear goes over whatever they drew.
  if (!waysToPrepare_.empty()) DrawPreparedWays();
  // Decoding comes before the cameras draw, so a size that is ready now can be used in this same
  // frame.
  Texture::DecodeWantedSizes(kDecodingMillisecondsPerFrame);
  begun_ = true;
  ClearTarget();
}

void Renderer::EndFrame() {
  // A frame in which no camera rendered cannot prepare them either, and must not hold up the scene that waits.
  if (!std::exchange(begun_, false)) {
    // Counting them as prepared lets PrepareDraws answer that it is done. They do not enter
    // builtWays_, as nothing was compiled for them.
    preparedWays_.insert(preparedWays_.end(), waysToPrepare_.begin(), waysToPrepare_.end());
    waysToPrepare_.clear();
  }
  // The draws hold bare pointers to meshes and materials, which need to live no longer than this.
  draws_.clear();
  debugLines_.Clear();
  lastDrawCalls_ = drawCalls_;
  // Some platforms show the window's own framebuffer only if it is the one that is bound.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::Add(const Mesh& mesh, const Matrix4& transform, const Material& material, Layer layer,
                   std::optional<float> sortDepth) {
  if (mesh.IsEmpty()) return;
  // The box is measured here, once for all views, so a mesh that changes later in the frame is
  // still culled and sorted by its old shape.
  const Bounds bounds = mesh.LocalBounds().Transformed(transform);
  Draw& draw = draws_.emplace_back(Draw{&mesh, &material, transform, bounds.ToRect(), layer, bounds.Center().z});
  if (const Vector4* fixedZ = material.FindVector(kFixedZ)) {
    // Not quite to nothing, so that a mirrored figure is still known to be mirrored.
    constexpr float kFlattening = 1e-3f;
    // Scaling the z part of all three axes scales the determinant by the same 0.001: a mirrored -1
    // becomes -0.001 and keeps its sign, by which UseMaterial and Mesh::Append know it.
    for (int axis = 0; axis < 3; ++axis) draw.transform[axis].z *= kFlattening;
    draw.transform[3].z = draw.depth = fixedZ->x;
  }
  // A depth from the caller wins over the fixed one, but only for sorting; the place where it is
  // drawn stays.
  if (sortDepth) draw.depth = *sortDepth;
}

glm::ivec4 Renderer::Viewport() const {
  return view_.target ? glm::ivec4(0, 0, view_.target->Width(), view_.target->Height()) : screenViewport_;
}

// A viewport 1920 pixels wide over an area 19.2 units wide gives 100.
float Renderer::PixelsPerUnit() const { return static_cast<float>(Viewport().z) / view_.area.width; }

void Renderer::BindTarget() const {
  const glm::ivec4 viewport = Viewport();
  glBindFramebuffer(GL_FRAMEBUFFER, view_.target ? view_.target->framebuffer_.Name() : 0);
  glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
}

void Renderer::ClearTarget() const {
  // Without rasterising, the screen is left alone, but a render target is still cleared and drawn.
  if (view_.clear != Camera::Clear::Color || !(rasterise_ || view_.target)) return;
  const Color& color = view_.clearColor;
  // Colours are blended as already multiplied by their alpha, so the clear has to be too: red at
  // half alpha clears to (0.5, 0, 0, 0.5).
  glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::DrawView(void (*addSceneDraws)()) {
  // The draws before this mark serve every view of the frame, and those added next serve this view
  // alone. With 40 shared and 5 added, the list is cut back to 40 at the end.
  const size_t shared = draws_.size();
  addSceneDraws();
  CullAndSort();
  // Batches point into draws_, so nothing may be added to it between here and the last DrawBatch.
  FormBatches();

  BindTarget();
  // A clear takes no notice of the viewport, and would paint over the bars of a letterbox.
  const glm::ivec4 viewport = Viewport();
  Switch(GL_SCISSOR_TEST, viewport.x != 0 || viewport.y != 0);
  glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
  ClearTarget();
  glDisable(GL_SCISSOR_TEST);

  Shader::SetGlobal("_PixelsPerUnit", PixelsPerUnit());
  // The centre and half the size: a view from (0, 0) to (20, 10) is sent as (10, 5, 10, 5).
  Shader::SetGlobal("_View", {view_.area.Center(), view_.area.Size() / 2.f});
  for (const Batch& batch : batches_) DrawBatch(batch);
  DrawDebugLines();
  draws_.resize(shared);
}

void Renderer::CullAndSort() {
  order_.clear();
  for (uint32_t i = 0; i < draws_.size(); ++i) {
    const Draw& draw = draws_[i];
    // A depth that is NaN has no place in an order, and std::sort may not be given one.
    if (!Sees(draw.layer) || !draw.area.Overlaps(view_.area) || std::isnan(draw.depth)) continue;
    if (keep_ && !keep_(*draw.material, draw.layer)) continue;
    const int queue = draw.material->queue;
    const bool background = queue < Material::kOpaqueQueue;
    // Backgrounds come first, by queue. The rest run from far to near, as depths 9 and 4 become -9
    // and -4, and equal depths go by queue. The index settles what is left in the order of adding,
    // which std::sort alone would not keep.
    order_.push_back({!background, background ? 0 : -draw.depth, queue, i});
  }
  std::sort(order_.begin(), order_.end());
}

void Renderer::FormBatches() {
  batches_.clear();
  batched_.Clear();
  const float pixelsPerUnit = PixelsPerUnit();
  for (const SortKey& key : order_) {
    const Draw& draw = draws_[key.index];
    const float scale = ScaleOf(draw.transform);
    const size_t indexCount = draw.mesh->Triangles().size();
    // A large mesh is drawn from its own buffers with its own transform, so its vertices are
    // neither moved nor uploaded again on its account.
    if (draw.mesh->Vertices().size() > kLargestBatchedMesh) {
      batches_.push_back({draw.material, scale, &draw, 0, indexCount});
      continue;
    }

    const auto continues = [&](const Batch& batch) {
      // Only the last batch is ever tried, since joining an earlier one would draw a card out of
      // its order. A lone mesh takes nothing in, so small cards after it begin a new batch.
      if (batch.alone || (batch.material != draw.material && *batch.material != *draw.material)) return false;
      const Texture* texture = draw.material->MainTexture().get();
      // A batch binds one size of its picture, chosen by the scale of its first card. A card that
      // wants another size would look blurred or jagged in it.
      return !texture || texture->LevelFor(pixelsPerUnit * scale) == texture->LevelFor(pixelsPerUnit * batch.scale);
    };
    if (batches_.empty() || !continues(batches_.back())) {
      // The start is read before the card is appended: after two quads, which make 12 indices, a
      // new batch begins at 12.
      batches_.push_back({draw.material, scale, nullptr, batched_.Triangles().size(), 0});
    }
    batched_.Append(*draw.mesh, draw.transform);
    batches_.back().indexCount += indexCount;
  }
}

void Renderer::DrawBatch(const Batch& batch) {
  // The vertices in batched_ were moved to their world places by Append, so they take no further
  // transform.
  UseMaterial(*batch.material, batch.alone ? batch.alone->transform : kIdentity, batch.scale);
  DrawTriangles(batch.alone ? *batch.alone->mesh : batched_, batch.firstIndex, batch.indexCount);
}

void Renderer::UseMaterial(const Material& material, const Matrix4& model, float scale) {
  const Shader& shader = *material.shader;
  // A shader is compiled at its first use, which can stall a frame; this is what preparing ahead
  // avoids.
  if (!shader.program_) shader.Compile();
  Note(WayOf(material, scale));
  glUseProgram(shader.program_.Name());
  glUniformMatrix4fv(shader.modelLocation_, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix4fv(shader.viewProjectionLocation_, 1, GL_FALSE, glm::value_ptr(view_.viewProjection));
  // Uniforms go to the program in use, so this has to follow glUseProgram.
  SendProperties(material, scale);

  Switch(GL_BLEND, material.blend != Material::Blend::Off);
  const bool additive = material.blend == Material::Blend::Additive;
  // The source counts in full in both modes, as its colour is taken to be multiplied by its alpha
  // already.
  glBlendFunc(GL_ONE, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  Switch(GL_CULL_FACE, material.cullBack);
  // Fronts run clockwise, and a mirrored model turns them round. In a batch the mirrored triangles
  // were swapped by Append, so its identity transform keeps the usual side.
  glFrontFace(glm::determinant(glm::mat3(model)) < 0 ? GL_CCW : GL_CW);
}

// A photo or a thumbnail is taken once: it cannot wait for a full size to come in.
int Renderer::LevelToDraw(const Texture& texture, float scale) const {
  return texture.LevelToDraw(PixelsPerUnit() * scale, view_.target != nullptr);
}

Renderer::Way Renderer::WayOf(const Material& material, float scale) const {
  // With a blend of 1, culling on and one picture of bits 5, the result is 1 + (1 << 2) + (5 << 3)
  // = 45.
  uint32_t bits = static_cast<uint32_t>(material.blend) | uint32_t{material.cullBack} << kBlendBits;
  int picture = 0;
  for (const Shader::Uniform& uniform : material.shader->uniforms_) {
    // Pictures beyond the seventh have no bits, so ways that differ only in those count as one.
    if (uniform.type != GL_SAMPLER_2D || picture == kMostPictures) continue;
    const auto& own = material.GetTexture(uniform.id);
    const Texture& texture = own ? *own : white_;
    const int level = LevelToDraw(texture, scale);
    // The shift halves the side once for each level and could end at 0, so 1 is the least: a side
    // of 4 at level 3 counts as 1.
    const uint32_t each =
        PictureBits(texture.options_, std::max(texture.width_ >> level, 1), std::max(texture.height_ >> level, 1));
    bits |= each << (kStateBits + kBitsPerPicture * picture++);
  }
  return {material.shader, bits};
}

// Only draws on the screen are noted: that is the target whose way of drawing a loading scene can prepare.
void Renderer::Note(const Way& way) {
  // The specks of DrawPreparedWays come through here too, and must not be noted as draws of the
  // scene that is loading.
  if (preparing_ || view_.target) return;
  const std::string& scene = Scenes::ActiveName();
  // Each way is noted under the plain scene name as well, which is the one that BeginScene looks
  // for.
  for (std::string where : {scene, NotedUnder(scene, shown_)}) {
    if (std::ranges::find(waysByScene_, std::pair(way, where)) == waysByScene_.end()) {
      // A way is appended to the file only when it is first met under this name, so drawing it
      // again writes nothing.
      if (where == keptUnder_) KeepWays(where, {LineOf({way.shader->Name(), way.shader->Defines(), way.bits})}, false);
      waysByScene_.emplace_back(way, std::move(where));
    }
    if (shown_.empty()) break;
  }
  // Without rasterising, the draw call to the screen is left out, so the way cannot count as
  // built.
  if (rasterise_ && std::ranges::find(builtWays_, way) == builtWays_.end()) builtWays_.push_back(way);
}

std::optional<Renderer::WrittenWay> Renderer::ReadWay(std::string_view line) {
  std::istringstream words{std::string(line)};
  WrittenWay way{};
  std::string defines;
  if (!(words >> way.shader >> defines >> way.bits) || !(words >> std::ws).eof()) return std::nullopt;
  // Two bits can hold a number above the last blend mode allowed here, so it is refused before
  // DrawPreparedWays casts it.
  if (!IsShader(way.shader) || (way.bits & ((1U << kBlendBits) - 1)) > static_cast<uint32_t>(Material::Blend::Additive))
    return std::nullopt;
  if (defines != "-") {
    for (const std::string_view define : Split(defines, ',')) {
      if (!IsDefine(define)) return std::nullopt;
      // Commas become spaces: "A,B" on the line is loaded as "A B", and LineOf turns it back.
      way.defines += fmt::format("{}{}", way.defines.empty() ? "" : " ", define);
    }
  }
  return way;
}

std::string Renderer::LineOf(const WrittenWay& way) {
  std::string defines = way.defines;
  std::ranges::replace(defines, ' ', ',');
  // The dash stands in for no defines, because a stream cannot read an empty word and would take
  // the bits in its place.
  return fmt::format("{} {} {}", way.shader, defines.empty() ? "-" : defines, way.bits);
}

std::vector<std::string> Renderer::WaysOfDrawing(std::string_view scene, std::string_view shown) const {
  const std::string noted = NotedUnder(scene, shown);
  std::vector<std::string> ways;
  for (const auto& [way, where] : waysByScene_) {
    if (where == noted) ways.push_back(LineOf({way.shader->Name(), way.shader->Defines(), way.bits}));
  }
  // What this run has noted goes before the file, and the file is read only for a name with
  // something shown.
  if (!ways.empty() || shown.empty()) return ways;
  // Shown before the program started, perhaps.
  ways = ReadList(KeptWays(noted)).value_or(std::vector<std::string>());
  std::erase_if(ways, [](const std::string& line) { return !ReadWay(line); });
  return ways;
}

// Opened afresh, it keeps from now on the ways that it takes this time, beginning with those that it took before in
// this run of the program.
void Renderer::Shows(std::string_view shown) {
  shown_ = shown;
  // From here on, Note adds to this name's file.
  keptUnder_ = NotedUnder(Scenes::ActiveName(), shown);
  KeepWays(keptUnder_, WaysOfDrawing(Scenes::ActiveName(), shown), true);
}

void Renderer::BeginScene(std::string_view scene) {
  std::vector<const Shader*> drawn;
  for (const auto& [way, where] : waysByScene_) {
    if (where == scene) drawn.push_back(way.shader);
  }
  for (const std::vector<Way>* ways : {&preparedWays_, &waysToPrepare_}) {
    // Shaders of waiting ways are kept too, or the work of preparing them for the coming scene
    // would be lost.
    for (const Way& way : *ways) drawn.push_back(way.shader);
  }
  Shader::GiveBackAllBut(drawn);
  shown_.clear();
  keptUnder_.clear();
  // A way without a program has to be forgotten, or PrepareDraws would take it for ready and never
  // build it again. This also drops ways that were only counted as prepared, so they can be asked
  // for anew.
  const auto givenBack = [](const Way& way) { return !way.shader->program_; };
  std::erase_if(builtWays_, givenBack);
  std::erase_if(preparedWays_, givenBack);
}

// Made to be called again with the same list until it returns true: ways that are built, prepared
// or waiting are not queued twice, and unreadable lines are passed over. The frames in between do
// the work.
bool Renderer::PrepareDraws(const std::vector<std::string>& ways) {
  for (const std::string& line : ways) {
    const std::optional<WrittenWay> written = ReadWay(line);
    if (!written) continue;
    Way way{&Shader::Load(written->shader, written->defines), written->bits};
    const auto known = [&way](const std::vector<Way>& list) { return std::ranges::find(list, way) != list.end(); };
    if (!known(builtWays_) && !known(preparedWays_) && !known(waysToPrepare_)) waysToPrepare_.push_back(way);
  }
  return waysToPrepare_.empty();
}

// Each way is drawn as a speck at the start of a frame, before the clear that every frame begins with.
void Renderer::DrawPreparedWays() {
  using Clock = std::chrono::steady_clock;
  constexpr std::chrono::milliseconds kBudget(10);
  const auto end = Clock::now() + kBudget;
  // With no view the speck is placed straight in clip space, where it is 0.01 wide on a screen 2
  // wide, whatever camera comes later.
  const Matrix4 viewProjection = std::exchange(view_.viewProjection, kIdentity);
  const Matrix4 speck = Compose({}, {}, Vector3(0.01f));
  preparing_ = true;
  // The clock is read between ways, so one slow compile can overrun the budget, and the rest wait
  // for the next frame. Without rasterising there is nothing to build, and the list empties at
  // once.
  while (!waysToPrepare_.empty() && (!rasterise_ || Clock::now() < end)) {
    const Way way = waysToPrepare_.back();
    waysToPrepare_.pop_back();
    // Entered before the compile, so that a way that fails is not tried again in every frame.
    preparedWays_.push_back(way);
    if (!rasterise_) continue;
    Material material(*way.shader);
    material.blend = static_cast<Material::Blend>(way.bits & ((1U << kBlendBits) - 1));
    material.cullBack = way.bits >> kBlendBits & 1;
    try {
      if (!way.shader->program_) way.shader->Compile();
    } catch (const AssetError& error) {
      // Only a list can ask for defines that do not go together; whatever draws with them would fail the same way.
      Log::Warning("A way of drawing is left unprepared: {}", error.what());
      continue;
    }
    int picture = 0;
    for (const Shader::Uniform& uniform : way.shader->uniforms_) {
      if (uniform.type != GL_SAMPLER_2D || picture == kMostPictures) continue;
      // The samplers are counted in the order that WayOf used, so each gets back the four bits
      // that were written for it.
      const uint32_t bits = way.bits >> (kStateBits + kBitsPerPicture * picture++) & ((1U << kBitsPerPicture) - 1);
      std::shared_ptr<Texture>& standIn = standIns_[bits];
      if (!standIn) {
        const int width = bits & 4 ? 1 : 3;
        const int height = bits & 8 ? 1 : 3;
        standIn = std::make_shared<Texture>(
            Image(width, height, ToColor32(kWhite)),
            TextureOptions{.repeat = (bits & 2) != 0, .smooth = (bits & 1) != 0, .premultiply = false});
      }
      material.SetTexture(uniform.id, standIn);
    }
    UseMaterial(material, speck, 1);
    DrawTriangles(*Mesh::Quad(), 0, Mesh::Quad()->Triangles().size());
    // Only a way that was really drawn counts as built.
    builtWays_.push_back(way);
  }
  preparing_ = false;
  view_.viewProjection = viewProjection;
}

void Renderer::PrepareCopy(const RenderTarget& target) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer_.Name());
  // The blit takes two corners, not a corner and a size, so the far one is the sum of both.
  glBlitFramebuffer(screenViewport_.x, screenViewport_.y, screenViewport_.x + screenViewport_.z,
                    screenViewport_.y + screenViewport_.w, 0, 0, target.Width(), target.Height(), GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
  // The bindings for reading and drawing were changed, and later draws would land in the copy if
  // the view's own target were not bound again.
  BindTarget();
}

void Renderer::SendProperties(const Material& material, float scale) const {
  GLint unit = 0;
  for (Shader::Uniform& uniform : material.shader->uniforms_) {
    if (uniform.type == GL_SAMPLER_2D) {
      const auto& own = material.GetTexture(uniform.id);
      // A sampler without a picture reads white, which leaves the colour that it is multiplied
      // with as it is.
      const Texture& texture = own ? *own : white_;
      glActiveTexture(GL_TEXTURE0 + unit);
      glBindTexture(GL_TEXTURE_2D, texture.Name(LevelToDraw(texture, scale)));
      glUniform1i(uniform.location, unit++);
    } else if (const Vector4 value = material.GetVector(uniform.id); value != uniform.value) {
      SendVector(uniform.location, uniform.type, uniform.value = value);
    }
  }
}

void Renderer::BindMesh(const Mesh& mesh) {
  if (!mesh.vertexArray_) {
    mesh.vertexArray_ = GlObject(GlObject::Kind::VertexArray);
    mesh.vertexBuffer_ = GlObject(GlObject::Kind::Buffer);
    mesh.indexBuffer_ = GlObject(GlObject::Kind::Buffer);
    // New buffers are empty, so the contents have to be sent even if the mesh was marked as
    // uploaded.
    mesh.uploaded_ = false;
  }
  // The vertex array must be bound before the buffers, as it records the index buffer and the
  // layout. That is why an unchanged mesh needs nothing more than this one bind.
  glBindVertexArray(mesh.vertexArray_.Name());
  if (std::exchange(mesh.uploaded_, true)) return;

  const auto upload = [](GLenum kind, const GlObject& buffer, auto data) {
    glBindBuffer(kind, buffer.Name());
    glBufferData(kind, static_cast<GLsizeiptr>(data.size_bytes()), data.data(), GL_DYNAMIC_DRAW);
  };
  upload(GL_ARRAY_BUFFER, mesh.vertexBuffer_, mesh.Vertices());
  upload(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer_, mesh.Triangles());
  DescribeVertex();
}

void Renderer::DrawTriangles(const Mesh& mesh, size_t firstIndex, size_t indexCount) {
  BindMesh(mesh);
  // Counted even when nothing is rasterised, so the number tells what the frame would have cost.
  ++drawCalls_;
  if (!rasterise_ && !view_.target) return;
  // The start is given in bytes: index 6 lies at byte 24.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                 BufferOffset(firstIndex * sizeof(Mesh::Index)));
}

void Renderer::DrawFlat(const Mesh& mesh, const Matrix4& transform, std::shared_ptr<const Texture> texture,
                        const Color& tint) {
  // One material serves all flat draws and is overwritten by each. That works because they are
  // drawn at once and never queued.
  flat_->SetMainTexture(std::move(texture));
  flat_->SetColor(tint);
  BindTarget();
  UseMaterial(*flat_, transform, 1);
  DrawTriangles(mesh, 0, mesh.Triangles().size());
}

void Renderer::Tint(const Color& color) {
  if (color.a <= 0) return;
  const Matrix4 viewProjection = std::exchange(view_.viewProjection, kIdentity);
  // The unit square scaled by 2 runs from -1 to 1, which fills the view exactly once the
  // projection is set aside.
  DrawFlat(*Mesh::Quad(), Compose({}, {}, Vector3(2)), nullptr, color);
  view_.viewProjection = viewProjection;
}

bool Renderer::CopyView(const Rect& area, const RenderTarget& target) const {
  assert(&target != view_.target && "a view cannot be copied onto itself");
  if (!rasterise_ && !view_.target) return false;
  const glm::ivec4 viewport = Viewport();
  const Vector2 corner(viewport.x, viewport.y);
  const Vector2 size(viewport.z, viewport.w);
  // The area is in fractions of the viewport. With a viewport at (0, 100) of 800 by 600, a corner
  // of (0.5, 0.5) lands on pixel (400, 400).
  const glm::ivec2 from = glm::round(corner + area.Min() * size);
  const glm::ivec2 to = glm::round(corner + area.Max() * size);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, view_.target ? view_.target->framebuffer_.Name() : 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer_.Name());
  glBlitFramebuffer(from.x, from.y, to.x, to.y, 0, 0, target.Width(), target.Height(), GL_COLOR_BUFFER_BIT, GL_LINEAR);
  BindTarget();
  return true;
}

void Renderer::AddDebugLine(const Vector3& from, const Vector3& to, const Color& color) {
  const Vector3 along = to - from;
  const Quaternion turn = AngleAxis(glm::degrees(std::atan2(along.y, along.x)), kForward);
  // A line from (0, 0) to (3, 4) becomes the unit square stretched to a length of 5, turned by
  // about 53 degrees and centred on (1.5, 2).
  const Matrix4 bar = Compose((from + to) / 2.f, turn, {glm::length(along), kDebugLineWidth, 1});
  for (Vertex& vertex : debugLines_.Append(*Mesh::Quad(), bar)) vertex.color = ToColor32(color);
}

void Renderer::DrawDebugLines() {
  if (!debugLines_.IsEmpty() && !view_.target && Sees(Layer::Default))
    DrawFlat(debugLines_, kIdentity, nullptr, kWhite);
}

void Renderer::AddOverlay(const Rect& area, std::shared_ptr<const Texture> texture, const Color& tint, int depth) {
  // Greater depths come first and are covered by lesser ones. Among equals the newcomer goes last:
  // a 3 added to 5, 3, 3 lies on top of both.
  const auto place = std::ranges::upper_bound(overlay_, depth, std::greater(), &OverlayDraw::depth);
  overlay_.insert(place, {area, std::move(texture), tint, depth});
}

void Renderer::DrawOverlay() {
  const Vector2 size = Screen::Size();
  view_ = {.viewProjection = Ortho(0, size.x, 0, size.y, -1, 1), .area = Rect::At({}, size)};
  for (auto& [area, texture, tint, depth] : overlay_) {
    // Overlay areas count y from the top, the projection from the bottom: on a screen 600 high, a
    // centre at 50 is drawn at 550.
    const Vector3 center(area.Center().x, size.y - area.Center().y, 0);
    DrawFlat(*Mesh::Quad(), Compose(center, {}, {area.Size(), 1}), std::move(texture), tint);
  }
  // The textures were moved out while drawing, so an overlay lasts one frame and has to be added
  // again for the next.
  overlay_.clear();
}

Image Renderer::ReadScreen() const {
  Image image(screenViewport_.z, screenViewport_.w);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The rows arrive from the bottom up, as OpenGL counts them.
  glReadPixels(screenViewport_.x, screenViewport_.y, image.Width(), image.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
               image.Pixels().data());
  // Blending leaves its own alpha in the framebuffer, which would make parts of the picture
  // see-through.
  for (Color32& pixel : image.Pixels()) pixel.a = 255;
  return image;
}

}  // namespace kelmo
