/*
 * Derives world poses from local ones on demand and keeps the parent and sibling links in step.
 * World-space setters convert to parent space and go through the local setters, which call Changed
 * to mark the subtree stale; a later read refreshes the parent first and combines with its cached
 * values. The forward pose, the inverse matrix and the inverse rotation have separate stale flags,
 * so a reader pays for what it asks. Root transforms are listed in their Scene, or in the World
 * for template assets.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"

namespace engine {

namespace {

// A zero scale has no inverse; giving 0 flattens that axis and keeps infinities out of the
// matrices.
float SafeInverse(float s) {
    return s != 0.f ? 1.f / s : 0.f;
}

}  // namespace

void Transform::position(const Vector3& p) {
    localPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::rotation(const Quaternion& q) {
    // Normalizing stops rounding in the product from pulling the stored rotation off unit length.
    localRotation(parent_ ? glm::normalize(parent_->WorldInverse() * q) : q);
}

void Transform::Changed() {
    // All three flags must be stale to stop here: a read clears just the one it needs, and a fresh
    // value here may have fresh ones below it.
    if (dirty_ && inverseDirty_ && worldInverseDirty_) return;
    dirty_ = inverseDirty_ = worldInverseDirty_ = true;
    for (Transform* c : children_) c->Changed();
}

// The same products as composing through the chain, one level at a time.
// The matrix waits until a child composes with it: a walking leaf never needs it.
void Transform::Recompute() const {
    if (parent_) {
        parent_->Refresh();
        worldPosition_ = parent_->TransformPoint(localPosition_);
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        // Scales multiply axis by axis, so a turned child under an unevenly scaled parent gets an
        // approximation; Linear holds the full product.
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
    linearDirty_ = true;
    // Counted here and not in Changed, so several changes between two reads move the version once.
    ++version_;
}

// Only called on a fresh transform, whose ancestors are fresh too: the
// product comes out as if it had been taken when the pose was recomputed.
const glm::mat3& Transform::Linear() const {
    if (!linearDirty_) return linear_;
    if (localLinearDirty_) {
        localLinear_ = glm::mat3_cast(localRotation_);
        // Scaling the columns gives rotation times scale: a point is scaled first, then turned.
        localLinear_[0] *= localScale_.x;
        localLinear_[1] *= localScale_.y;
        localLinear_[2] *= localScale_.z;
        localLinearDirty_ = false;
    }
    linear_ = parent_ ? parent_->Linear() * localLinear_ : localLinear_;
    linearDirty_ = false;
    return linear_;
}

void Transform::RefreshInverse() const {
    if (!inverseDirty_) return;
    glm::mat3 local = glm::mat3_cast(LocalInverse());
    const Vector3 s{SafeInverse(localScale_.x), SafeInverse(localScale_.y),
                    SafeInverse(localScale_.z)};
    // The inverse undoes the turn first and the scale last, hence rows here where Linear scales
    // columns.
    for (int col = 0; col < 3; ++col) local[col] *= s;  // scales the rows
    if (parent_) {
        parent_->RefreshInverse();
        inverseLinear_ = local * parent_->inverseLinear_;
        inverseOffset_ = local * (parent_->inverseOffset_ - localPosition_);
    } else {
        inverseLinear_ = local;
        // A root at x = 10 with scale 2 gets factor 0.5 and offset -5, so world x = 14 maps to 7 -
        // 5 = 2.
        inverseOffset_ = local * -localPosition_;
    }
    inverseDirty_ = false;
}

const Quaternion& Transform::LocalInverse() const {
    if (localInverseDirty_) {
        localInverse_ = glm::inverse(localRotation_);
        localInverseDirty_ = false;
    }
    return localInverse_;
}

const Quaternion& Transform::WorldInverse() const {
    if (!parent_) return LocalInverse();
    if (worldInverseDirty_) {
        worldInverse_ = glm::inverse(rotation());
        worldInverseDirty_ = false;
    }
    return worldInverse_;
}

Vector3 Transform::Apply(const Vector3& local) const {
    if (!parent_) return FromParent(local);
    // Must come before Linear, which relies on fresh poses up the chain.
    Refresh();
    return worldPosition_ + Linear() * local;
}

Vector3 Transform::ApplyInverse(const Vector3& world) const {
    if (!parent_) return ToParent(world);
    RefreshInverse();
    return inverseLinear_ * world + inverseOffset_;
}

Vector3 Transform::ToParent(const Vector3& p) const {
    // Undoes FromParent backwards: move, turn, then scale, with a zero scale giving 0.
    Vector3 local = LocalInverse() * (p - localPosition_);
    auto safeDiv = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
    return {safeDiv(local.x, localScale_.x), safeDiv(local.y, localScale_.y),
            safeDiv(local.z, localScale_.z)};
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return ToParent(parent_ ? parent_->ApplyInverse(world) : world);
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 dir = worldTarget - position();
    // A target closer than 1e-6 gives no usable direction, so the rotation is kept.
    if (SqrMagnitude(dir) < 1e-12f) return;
    rotation(LookRotation(dir, worldUp));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        // Without a slash substr takes the whole rest. The first living match on each level is
        // final: a second child of the same name is not tried if the path fails further down.
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (!c->owner_->destroyed_ && c->owner_->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path finds nothing rather than this transform itself.
    return at == this ? nullptr : const_cast<Transform*>(at);
}

std::vector<Transform*>* Transform::SiblingList() const {
    if (parent_) return &parent_->children_;
    if (owner_->scene_) return &owner_->scene_->roots_;
    return &owner_->world_->assetRoots_;
}

int Transform::GetSiblingIndex() const {
    auto* list = SiblingList();
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    auto* list = SiblingList();
    auto it = std::find(list->begin(), list->end(), this);
    if (it == list->end()) return;
    // Removed before the index is clamped, so the index means the place in the finished list:
    // moving a to 1 in a, b, c gives b, a, c.
    list->erase(it);
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, const_cast<Transform*>(this));
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(SiblingList()->size()));
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at this transform, so it counts as its own child; SetParent relies on that to refuse
    // itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose has to be read while the old parent is still linked.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    Scene* scene = owner_->scene();
    // SiblingList follows parent_, so the old list is fetched before the link changes.
    auto* oldList = SiblingList();
    std::erase(*oldList, this);
    parent_ = newParent;
    if (newParent) {
        owner_->scene_ = nullptr;
        newParent->children_.push_back(this);
    } else {
        owner_->scene_ = scene;
        SiblingList()->push_back(this);
    }
    // Needed even when the pose is restored below: the local setters return early on an equal
    // value and would leave old world values cached.
    Changed();

    if (worldPositionStays) {
        position(worldPos);
        rotation(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1.f);
        auto safeDiv = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
        // A world scale of 2 under a parent scale of 4 becomes local 0.5.
        localScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                    safeDiv(worldScale.z, ps.z)});
    }
    // The new parent may be active where the old one was not, or the reverse.
    owner_->world_->PropagateActive(*owner_);
}

}  // namespace engine
