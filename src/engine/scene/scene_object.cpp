/*
 * Keeps the scene's tree: who owns whom, which objects are active and where they stand. Every
 * object hangs below the stage's trunk, which Parent hides from callers. Changes to activity are
 * pushed down the subtree at once, while a moved transform is only marked and its matrix rebuilt
 * when LocalToWorld is next read. Destruction is handed to the stage, and SetParent ties the parts
 * together by moving ownership, pose and activity in turn.
 */
#include "engine/scene/scene_object.h"

#include "engine/scene/guard.h"
#include "engine/scene/stage.h"

namespace kelmo {
namespace {

// An axis that is scaled down to nothing has no way back.
Vector3 DivideOr(const Vector3& value, const Vector3& divisor, const Vector3& fallback) {
  // Chosen per axis: (6, 4, 2) over (2, 0, 1) with fallback (1, 1, 1) gives (3, 1, 2).
  return glm::mix(value / divisor, fallback, glm::equal(divisor, Vector3(0)));
}

}  // namespace

SceneObject& SceneObject::Create(std::string name) { return Stage::Current().Trunk().AddChild(std::move(name)); }

SceneObject& SceneObject::AddChild(std::string name, const Vector3& localPosition) {
  SceneObject& child = *children_.emplace_back(new SceneObject(std::move(name)));
  child.parent_ = this;
  child.position_ = localPosition;
  child.layer_ = layer_;
  child.active_ = active_;
  return child;
}

SceneObject::~SceneObject() {
  // Last made, first gone; each leaves its list before its destructor can look at it.
  const auto clear = [](auto& list) {
    while (!list.empty()) {
      const auto last = std::move(list.back());
      list.pop_back();
    }
  };
  clear(children_);
  clear(components_);
}

void SceneObject::Destroy() { Stage::Current().Doom(*this); }

void SceneObject::DestroyNow() { Stage::Current().Bury(*this); }

void SceneObject::SetActive(bool active) {
  activeSelf_ = active;
  RefreshActive();
}

void SceneObject::RefreshActive() {
  // Under an inactive parent the result stays false whatever activeSelf_ says, so nothing below
  // needs a visit.
  if (active_ == (activeSelf_ && (!parent_ || parent_->active_))) return;
  // The flags first, so that every callback sees the whole subtree as it now is.
  Walk([](SceneObject& each) { each.active_ = each.activeSelf_ && (!each.parent_ || each.parent_->active_); });
  Walk([](SceneObject& each) {
    // By index, because a callback may add a component and so move the vector's storage.
    for (size_t i = 0; i < each.components_.size(); ++i) each.components_[i]->Refresh();
  });
}

void SceneObject::SetLayer(Layer layer) {
  Walk([layer](SceneObject& each) { each.layer_ = layer; });
}

// A parent that has no parent itself is the trunk, so its children count as top objects.
SceneObject* SceneObject::Parent() const { return parent_ && parent_->parent_ ? parent_ : nullptr; }

SceneObject& SceneObject::Top() { return Parent() ? parent_->Top() : *this; }

// Needs a parent. The result is the sole owner, so dropping it destroys the object, and the caller
// must set parent_ again.
std::unique_ptr<SceneObject> SceneObject::Detach() {
  auto& siblings = std::exchange(parent_, nullptr)->children_;
  const auto place = std::ranges::find(siblings, this, &std::unique_ptr<SceneObject>::get);
  std::unique_ptr<SceneObject> self = std::move(*place);
  siblings.erase(place);
  return self;
}

void SceneObject::MoveToLast() {
  SceneObject* parent = parent_;
  parent->children_.push_back(Detach());
  parent_ = parent;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
  if (!parent) parent = &Stage::Current().Trunk();
  if (parent == parent_ || !parent_) return;
  // The world pose is read while the old parent still applies; after the move the same calls would
  // answer for the new one.
  const Vector3 position = Position();
  const Quaternion rotation = Rotation();
  const Vector3 scale = Scale();

  parent->children_.push_back(Detach());
  parent_ = parent;
  MarkMoved();
  if (keepWorldPose) {
    SetPosition(position);
    SetRotation(rotation);
    // World scale 6 under a parent of scale 2 becomes local 3; under a parent of scale 0 the local
    // scale stays as it was.
    SetLocalScale(DivideOr(scale, parent->Scale(), scale_));
  }
  // The new parent may differ in activity, so callbacks run last, when tree and pose are settled.
  RefreshActive();
}

SceneObject* SceneObject::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  // Only the first child of a matching name is followed: if its subtree lacks the rest of the
  // path, a later sibling of the same name is not tried.
  for (const auto& child : children_) {
    if (child->name_ != path.substr(0, slash)) continue;
    return slash == std::string_view::npos ? child.get() : child->Find(path.substr(slash + 1));
  }
  return nullptr;
}

SceneObject* SceneObject::FindDeep(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
    if (SceneObject* found = child->FindDeep(name)) return found;
  }
  return nullptr;
}

SceneObject& SceneObject::Part(std::string_view name) const {
  if (SceneObject* part = FindDeep(name)) return *part;
  throw AssetError(fmt::format("The model {} has no part named {}.", name_, name));
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& attached = *components_.emplace_back(std::move(component));
  // Set before the stage hears of it, since Refresh and Object() go through this pointer.
  attached.object_ = this;
  Stage::Current().OnAttached(attached);
  return attached;
}

bool SceneObject::SendMessage(std::string_view method, std::string_view text) {
  bool known = false;
  for (size_t i = 0; i < components_.size(); ++i) {
    // OnMessage stands left of the ||, so later components still get the message once one has
    // known it.
    RunCallback([&] { known = components_[i]->OnMessage(method, text) || known; });
  }
  return known;
}

void SceneObject::MarkMoved() {
  // An object is never up to date while its parent is not, so one that is marked has no more to tell.
  if (std::exchange(moved_, true)) return;
  for (const auto& child : children_) child->MarkMoved();
}

void SceneObject::SetLocalPosition(const Vector3& position) {
  position_ = position;
  MarkMoved();
}

void SceneObject::SetLocalRotation(const Quaternion& rotation) {
  rotation_ = glm::normalize(rotation);
  MarkMoved();
}

void SceneObject::SetLocalScale(const Vector3& scale) {
  scale_ = scale;
  MarkMoved();
}

const Matrix4& SceneObject::LocalToWorld() const {
  if (std::exchange(moved_, false)) {
    localToWorld_ = Compose(position_, rotation_, scale_);
    // Reading the parent's matrix brings it up to date as well, which keeps the rule that lets
    // MarkMoved stop early.
    if (Parent()) localToWorld_ = parent_->LocalToWorld() * localToWorld_;
  }
  return localToWorld_;
}

Quaternion SceneObject::Rotation() const { return Parent() ? parent_->Rotation() * rotation_ : rotation_; }

Vector3 SceneObject::Scale() const { return Parent() ? parent_->Scale() * scale_ : scale_; }

void SceneObject::SetPosition(const Vector3& position) {
  SetLocalPosition(Parent() ? parent_->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(const Quaternion& rotation) {
  // For a unit quaternion the conjugate is the inverse: a world turn of 120 degrees under a parent
  // turned 90 about the same axis leaves 30.
  SetLocalRotation(Parent() ? glm::conjugate(parent_->Rotation()) * rotation : rotation);
}

void SceneObject::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  const Quaternion turn = AngleAxis(degrees, axis);
  SetPosition(point + turn * (Position() - point));
  SetRotation(turn * Rotation());
}

Vector3 SceneObject::InverseTransformPoint(const Vector3& world) const {
  const Vector3 inParent = Parent() ? parent_->InverseTransformPoint(world) : world;
  // Undoes position, rotation and scale in that order: at position x 1, unturned, with scale 2, a
  // parent-space x of 7 becomes 3. An axis scaled to 0 answers 0.
  return DivideOr(glm::conjugate(rotation_) * (inParent - position_), scale_, {});
}

}  // namespace kelmo
