#pragma once

#include <memory>
#include <ranges>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace kelmo {

// Decides which cameras see an object. Device is for the screens that stand in front of the game.
enum class Layer : uint8_t { Default, UI, Device };

// A named node of the scene's tree. It owns its transform, its components and its children.
class SceneObject final : public Tracked {
 public:
  // A new object at the top of the current scene.
  static SceneObject& Create(std::string name);

  // A new last child, on this object's layer.
  SceneObject& AddChild(std::string name, const Vector3& localPosition = {});

  ~SceneObject();

  // At the end of the frame, with its children; until then it is fully alive.
  void Destroy();

  // Its callbacks run and its handles empty now. Its memory lasts to the end of the frame all the same.
  void DestroyNow();

  // For an object at the top of the scene.
  void KeepAcrossScenes() { kept_ = true; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool IsActiveSelf() const { return activeSelf_; }
  bool IsActive() const { return active_; }  // It and all its ancestors.
  void SetActive(bool active);

  Layer GetLayer() const { return layer_; }
  void SetLayer(Layer layer);  // Its whole subtree, inactive parts too.

  // The tree.

  SceneObject* Parent() const;  // Null at the top.
  SceneObject& Top();
  void SetParent(SceneObject* parent, bool keepWorldPose = true);

  void MoveToLast();  // Among its siblings.
  size_t ChildCount() const { return children_.size(); }
  SceneObject& Child(size_t index) const { return *children_[index]; }

  // A child by name, or a descendant by a path such as "PhotoFrame/PhotoImage". Inactive ones count.
  SceneObject* Find(std::string_view path) const;

  // The first descendant of that name at any depth.
  SceneObject* FindDeep(std::string_view name) const;

  // As FindDeep, for a part that a builder cannot do without: throws an AssetError if it is missing.
  SceneObject& Part(std::string_view name) const;

  // Visits this object and then its descendants, depth first.
  void Walk(auto&& visit) { WalkFrom(*this, visit); }
  void Walk(auto&& visit) const { WalkFrom(*this, visit); }

  // Components.

  // Inside a builder it wakes when the builder has finished; anywhere else, at once.
  template <std::derived_from<Component> T, class... Args>
  T& Add(Args&&... args) {
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }

  template <class T>
  T* Get() const {
    for (const auto& component : components_) {
      if (auto* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
  }

  template <class T>
  T& GetOrAdd() {
    T* found = Get<T>();
    return found ? *found : Add<T>();
  }

  // These three look at this object first, and at inactive ones too.
  template <class T>
  T* GetInChildren() const {
    T* found = Get<T>();
    for (size_t i = 0; !found && i < children_.size(); ++i) found = children_[i]->GetInChildren<T>();
    return found;
  }

  template <class T>
  T* GetInParents() const {
    T* found = Get<T>();
    return found || !parent_ ? found : parent_->GetInParents<T>();
  }

  template <class T>
  void ForEachInChildren(auto&& visit) const {
    Walk([&](const SceneObject& object) {
      for (size_t i = 0; i < object.components_.size(); ++i) {
        if (auto* match = dynamic_cast<T*>(object.components_[i].get())) visit(*match);
      }
    });
  }

  // Delivers a message to its components at once. Answers whether any of them knew the method.
  bool SendMessage(std::string_view method, std::string_view text = {});

  // The transform.

  const Vector3& LocalPosition() const { return position_; }
  const Quaternion& LocalRotation() const { return rotation_; }
  const Vector3& LocalScale() const { return scale_; }
  Vector3 LocalEuler() const { return EulerAngles(rotation_); }
  void SetLocalPosition(const Vector3& position);
  void SetLocalRotation(const Quaternion& rotation);
  void SetLocalScale(const Vector3& scale);
  void SetLocalScale(float scale) { SetLocalScale(Vector3(scale)); }
  void SetLocalEuler(const Vector3& degrees) { SetLocalRotation(kelmo::Euler(degrees)); }

  Vector3 Position() const { return LocalToWorld()[3]; }
  Quaternion Rotation() const;
  Vector3 Scale() const;  // Ignores the shear of a turned child under an unevenly scaled parent.
  Vector3 Euler() const { return EulerAngles(Rotation()); }
  void SetPosition(const Vector3& position);
  void SetRotation(const Quaternion& rotation);
  void SetEuler(const Vector3& degrees) { SetRotation(kelmo::Euler(degrees)); }

  // About a point and an axis of the world.
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);

  const Matrix4& LocalToWorld() const;
  Vector3 TransformPoint(const Vector3& local) const { return kelmo::TransformPoint(LocalToWorld(), local); }
  Vector3 InverseTransformPoint(const Vector3& world) const;

 private:
  friend class Stage;

  explicit SceneObject(std::string name) : name_(std::move(name)) {}

  template <class Self>
  static void WalkFrom(Self& object, auto& visit) {
    visit(object);
    for (size_t i = 0; i < object.children_.size(); ++i) WalkFrom<Self>(*object.children_[i], visit);
  }

  Component& Attach(std::unique_ptr<Component> component);
  std::unique_ptr<SceneObject> Detach();
  void RefreshActive();
  void MarkMoved();

  std::string name_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vector3 position_;
  Quaternion rotation_;
  Vector3 scale_{1};
  mutable Matrix4 localToWorld_;
  mutable bool moved_ = true;
  Layer layer_ = Layer::Default;
  bool activeSelf_ = true;
  bool active_ = true;
  bool kept_ = false;
  bool retired_ = false;
};

}  // namespace kelmo
