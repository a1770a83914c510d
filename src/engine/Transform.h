#pragma once
// Position, rotation and scale of an object, relative to its parent.
//
// World values are cached: a change of the local pose (or of the parent)
// marks the transform and everything below it stale, and the next read
// recomputes from the parent's cached values, so a read never walks the
// chain. Roots read their local values directly.
#include <cmath>
#include <cstdint>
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
    Vector3 position() const {
        if (!parent_) return localPosition_;
        Refresh();
        return worldPosition_;
    }
    void position(const Vector3& p);
    Quaternion rotation() const {
        if (!parent_) return localRotation_;
        Refresh();
        return worldRotation_;
    }
    void rotation(const Quaternion& q);
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    void eulerAngles(const Vector3& e) { rotation(Euler(e)); }
    Vector3 lossyScale() const {
        if (!parent_) return localScale_;
        Refresh();
        return worldScale_;
    }

    // Parent space.
    const Vector3& localPosition() const { return localPosition_; }
    void localPosition(const Vector3& p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        plain_ = unturned_ && !HasNegativeZero(p);
        Changed();
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void localRotation(const Quaternion& q) {
        if (q == localRotation_) return;
        localRotation_ = q;
        localLinearDirty_ = localInverseDirty_ = true;
        NotePlain();
        Changed();
    }
    Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void localEulerAngles(const Vector3& e) { localRotation(Euler(e)); }
    const Vector3& localScale() const { return localScale_; }
    void localScale(const Vector3& s) {
        if (s == localScale_) return;
        localScale_ = s;
        localLinearDirty_ = true;
        NotePlain();
        Changed();
    }

    // World axes of this transform.
    Vector3 right() const { return rotation() * vec3::right; }
    Vector3 up() const { return rotation() * vec3::up; }
    Vector3 forward() const { return rotation() * vec3::forward; }

    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = vec3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = vec3::up) {
        LookAt(target.position(), worldUp);
    }
    void Translate(const Vector3& worldDelta) { position(position() + worldDelta); }

    Vector3 TransformPoint(const Vector3& local) const {
        const Vector3 p = FromParent(local);
        return parent_ ? parent_->Apply(p) : p;
    }
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }

    // Hierarchy. Re-parenting keeps the world pose by default.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Room for `count` children, so that parenting up to that many here
    // allocates nothing.
    void ReserveChildren(int count) {
        if (count > 0) children_.reserve(static_cast<std::size_t>(count));
    }
    // A direct child by name, or a path "a/b/c" below this transform.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& other) const;

    // Moves on each time the world pose is recomputed after a change of this
    // transform or an ancestor: the same number means the same world pose.
    std::uint32_t worldVersion() const {
        Refresh();
        return version_;
    }

  private:
    friend class GameObject;
    friend class World;
    // Sibling list this transform belongs to (its parent's, or its scene's roots).
    std::vector<Transform*>* SiblingList() const;
    // The local pose or the parent changed: this subtree's world values are stale.
    void Changed();
    void Refresh() const {
        if (dirty_) Recompute();
    }
    void Recompute() const;
    const glm::mat3& Linear() const;  // linear_, brought up to date
    void RefreshInverse() const;
    // A point of this transform's space in world space through the cached
    // matrix (roots: their local pose); what children compose with.
    Vector3 Apply(const Vector3& local) const;
    Vector3 ApplyInverse(const Vector3& world) const;
    Vector3 FromParent(const Vector3& local) const {
        if (plain_) {
            const Vector3 moved = localPosition_ + local;
            if (std::isfinite(moved.x + moved.y + moved.z)) return moved;
        }
        return localPosition_ + localRotation_ * (localScale_ * local);
    }
    // Unturned (rotation w exactly 1, vector part zero) and unscaled, turning
    // and scaling a finite point only adds zeros to it; with no -0 in the
    // position those zeros cannot change a sign either, so the position plus
    // the point is the same result bit for bit. A store's root is such a one.
    void NotePlain() {
        unturned_ = localRotation_ == IdentityRotation() && localScale_ == vec3::one;
        plain_ = unturned_ && !HasNegativeZero(localPosition_);
    }
    static bool HasNegativeZero(const Vector3& v) {
        return (v.x == 0.f && std::signbit(v.x)) || (v.y == 0.f && std::signbit(v.y)) ||
               (v.z == 0.f && std::signbit(v.z));
    }
    Vector3 ToParent(const Vector3& parentPoint) const;
    // glm::inverse of the local rotation and of the world rotation, kept
    // until they change: a mover's parent is asked for them every step.
    const Quaternion& LocalInverse() const;
    const Quaternion& WorldInverse() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0.f};
    Quaternion localRotation_{1.f, 0.f, 0.f, 0.f};
    Vector3 localScale_{1.f};
    bool unturned_ = true;  // identity rotation and unit scale
    bool plain_ = true;     // and no -0 in the position

    // Caches. Stale flags hold for a whole subtree: a stale transform has
    // only stale descendants, so marking stops at the first stale one.
    mutable glm::mat3 linear_{1.f};  // local-to-world rotation and scale
    // The local rotation and scale as a matrix: a mover's children keep
    // theirs while their world pose is recomputed frame after frame.
    mutable glm::mat3 localLinear_{1.f};
    mutable Vector3 worldPosition_{0.f};
    mutable Quaternion worldRotation_{1.f, 0.f, 0.f, 0.f};
    mutable Vector3 worldScale_{1.f};
    mutable glm::mat3 inverseLinear_{1.f};  // world-to-local
    mutable Vector3 inverseOffset_{0.f};
    mutable std::uint32_t version_ = 0;
    mutable bool dirty_ = true;
    mutable bool linearDirty_ = true;
    mutable bool inverseDirty_ = true;
    mutable bool localLinearDirty_ = true;
    mutable Quaternion localInverse_{1.f, 0.f, 0.f, 0.f};
    mutable Quaternion worldInverse_{1.f, 0.f, 0.f, 0.f};
    mutable bool localInverseDirty_ = true;
    mutable bool worldInverseDirty_ = true;
};

}  // namespace engine
