/*
 * Keeps each transform's pose relative to its parent and works out world values only when asked,
 * caching matrix, rotation and scale separately. Setters write local values and then mark the
 * subtree stale; the next read climbs through stale parents and refreshes them on the way. World
 * setters convert into the parent's space first. Reparenting and reordering also tell the world
 * about the change.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <algorithm>

namespace heft {

void Transform::MarkDirty() {
    dirty_ = rotationDirty_ = scaleDirty_ = true;
    ++version_;
    if (watcher_) watcher_->OnTransformChanged(*this);
    // Reading a child's world value refreshes the same value in its parent, so below a fully stale
    // child everything is stale already and the walk can stop. It goes on only where a watcher
    // further down must still be told. A skipped child's version doesn't advance.
    for (Transform* c : children_)
        if (!c->AllDirty() || c->watchedInSubtree_ > 0) c->MarkDirty();
}

unsigned Transform::Version() const {
    return version_;
}

void Transform::SetWatcher(TransformWatcher* watcher) {
    // Only gaining or losing a watcher changes the counts; swapping one for another doesn't.
    if ((watcher_ != nullptr) != (watcher != nullptr)) CountWatched(watcher ? 1 : -1);
    watcher_ = watcher;
}

void Transform::CountWatched(int count) {
    // The count includes this transform and goes up to the root, so zero means that nothing in the
    // subtree is watched.
    for (Transform* t = this; t; t = t->parent_)
        t->watchedInSubtree_ += count;
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalRotationUnmarked(const Quat& q) {
    // Cached world values, version and watcher learn nothing of this until something marks the
    // transform.
    localRotation_ = glm::normalize(q);
}

void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}

const Mat4& Transform::LocalToWorldMatrix() const {
    if (dirty_) {
        Mat4 local = glm::mat4_cast(localRotation_);
        // Scaling the rotation's columns applies scale first, then rotation, then translation.
        local[0] *= localScale_.x;
        local[1] *= localScale_.y;
        local[2] *= localScale_.z;
        local[3] = Vec4(localPosition_, 1.0f);
        world_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

Vec3 Transform::Position() const {
    return Vec3(LocalToWorldMatrix()[3]);
}

Quat Transform::Rotation() const {
    if (rotationDirty_) {
        worldRotation_ = parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : localRotation_;
        rotationDirty_ = false;
    }
    return worldRotation_;
}

Vec3 Transform::LossyScale() const {
    if (scaleDirty_) {
        // A product per axis that ignores rotation, so it can't express the skew of a rotated
        // child under an unevenly scaled parent.
        lossyScale_ = parent_ ? parent_->LossyScale() * localScale_ : localScale_;
        scaleDirty_ = false;
    }
    return lossyScale_;
}

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(parent_ ? Vec3(glm::inverse(parent_->LocalToWorldMatrix()) * Vec4(p, 1.0f)) : p);
}

void Transform::SetRotation(const Quat& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    // Both parts are written before the single mark, so a watcher is called once and sees the
    // complete pose.
    localPosition_ = parent_ ? Vec3(glm::inverse(parent_->LocalToWorldMatrix()) * Vec4(p, 1.0f)) : p;
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
    MarkDirty();
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
    const Vec3 d = worldTarget - Position();
    // Closer than about a millionth of a unit there is no usable direction, and the rotation
    // stays.
    if (glm::dot(d, d) > 1e-12f) SetRotation(Math::LookRotation(d, up));
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(LocalToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(LocalToWorldMatrix()) * Vec4(world, 1.0f));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refusing itself and its own descendants keeps the hierarchy free of cycles, which the walks
    // up the parents need to end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // The world pose must be read before the links change, while it still follows from the old
    // parent.
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    Transform* old = parent_;
    if (old) {
        old->children_.erase(std::find(old->children_.begin(), old->children_.end(), this));
        // The whole subtree's watchers leave the old ancestors' counts and join the new ones
        // below.
        old->CountWatched(-watchedInSubtree_);
    }
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        parent->CountWatched(watchedInSubtree_);
    }
    if (worldPositionStays) {
        const Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1.0f);
        // World scale 3 under a parent scale of -2 gives 3 / 2 * -1 = -1.5. A parent scale of 0
        // gives 0 instead of a division by zero.
        localScale_ = worldScale / glm::max(glm::abs(parentScale), Vec3(1e-9f)) * glm::sign(parentScale);
        localRotation_ = parent ? glm::normalize(glm::inverse(parent->Rotation()) * worldRot) : worldRot;
        localPosition_ =
            parent ? Vec3(glm::inverse(parent->LocalToWorldMatrix()) * Vec4(worldPos, 1.0f)) : worldPos;
    }
    MarkDirty();
    owner_->world().OnParentChanged(*owner_, old);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    // For "a/b" the first pass finds child a and leaves "b", the second searches a's children. An
    // empty path returns this transform; among equal names the first sibling wins.
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->owner_->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        const Scene* scene = owner_->scene();
        if (!scene) return 0;
        const auto& roots = scene->Roots();
        return static_cast<int>(std::find(roots.begin(), roots.end(), owner_) - roots.begin());
    }
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return; // root order is creation order
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // Clamped after the removal, so the index counts the other siblings: moving A to 2 in A, B, C
    // gives B, C, A.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(s.size())));
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), this);
    owner_->world().NotifyHierarchyChanged(*owner_);
}

void Transform::SetAsLastSibling() {
    // One past the last slot once this child is taken out; the clamp brings it back to the end.
    SetSiblingIndex(parent_ ? parent_->ChildCount() : 0);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

} // namespace heft
