#pragma once
// Position, rotation and scale of an object, relative to its parent.
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // World space.
    Vector3 position() const;
    void position(const Vector3& p);
    Quaternion rotation() const;
    void rotation(const Quaternion& q);
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    void eulerAngles(const Vector3& e) { rotation(Euler(e)); }
    Vector3 lossyScale() const;

    // Parent space.
    const Vector3& localPosition() const { return localPosition_; }
    void localPosition(const Vector3& p) { localPosition_ = p; }
    const Quaternion& localRotation() const { return localRotation_; }
    void localRotation(const Quaternion& q) { localRotation_ = q; }
    Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void localEulerAngles(const Vector3& e) { localRotation_ = Euler(e); }
    const Vector3& localScale() const { return localScale_; }
    void localScale(const Vector3& s) { localScale_ = s; }

    // World axes of this transform.
    Vector3 right() const { return rotation() * vec3::right; }
    Vector3 up() const { return rotation() * vec3::up; }
    Vector3 forward() const { return rotation() * vec3::forward; }

    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = vec3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = vec3::up) {
        LookAt(target.position(), worldUp);
    }
    void Translate(const Vector3& worldDelta) { position(position() + worldDelta); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }

    // Hierarchy. Re-parenting keeps the world pose by default.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path "a/b/c" below this transform.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& other) const;

  private:
    friend class GameObject;
    friend class World;
    // Sibling list this transform belongs to (its parent's, or its scene's roots).
    std::vector<Transform*>* SiblingList() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0.f};
    Quaternion localRotation_{1.f, 0.f, 0.f, 0.f};
    Vector3 localScale_{1.f};
};

}  // namespace engine
