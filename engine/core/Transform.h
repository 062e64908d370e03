#pragma once
// Position, rotation and scale of a GameObject, relative to its parent, and the hierarchy.
// Every GameObject embeds exactly one Transform; parents and children are other objects'
// transforms. World values (the matrix, the rotation, the scale) are derived from the local ones
// and cached until something on the path to the root changes; each is computed as if it were not
// cached, so caching changes no bit of it.

#include "engine/core/Math.h"

#include <string_view>
#include <vector>

namespace heft {

class GameObject;
class Transform;

// Told of every change of a transform or of one of its ancestors, at the change (no callback may
// change the hierarchy). The physics world watches the transforms its colliders are on.
class TransformWatcher {
public:
    virtual void OnTransformChanged(Transform& transform) = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Local values (relative to the parent).
    const Vec3& LocalPosition() const { return localPosition_; }
    const Quat& LocalRotation() const { return localRotation_; }
    const Vec3& LocalScale() const { return localScale_; }
    Vec3 LocalEulerAngles() const { return Math::EulerAngles(localRotation_); }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Math::Euler(degrees)); }
    // A pose written part by part: these set the local values and tell nothing, and MarkChanged
    // then marks the subtree once, as the setters above would have marked it part by part. Call it
    // on the topmost transform changed before anything reads a world value below it.
    void SetLocalPositionUnmarked(const Vec3& p) { localPosition_ = p; }
    void SetLocalRotationUnmarked(const Quat& q);
    void MarkChanged() { MarkDirty(); }

    // World values.
    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 LossyScale() const;
    Vec3 EulerAngles() const { return Math::EulerAngles(Rotation()); }
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetEulerAngles(const Vec3& degrees) { SetRotation(Math::Euler(degrees)); }
    // SetPosition then SetRotation, with the subtree marked once.
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    void LookAt(const Vec3& worldTarget, const Vec3& up = Vec3(0, 1, 0));

    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }

    const Mat4& LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }

    // Hierarchy. Reparenting may change which scene the object belongs to and whether it is
    // active in the hierarchy (which runs OnEnable/OnDisable). A parent of nullptr makes the
    // object a root of its scene.
    Transform* Parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& Children() const { return children_; }
    // Direct child by name, or a path "a/b/c" of names; nullptr when missing.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* Root();

    // Bumped on every change of this transform or an ancestor while it has a watcher (colliders
    // use it to notice movement cheaply); an unwatched transform keeps an older number.
    unsigned Version() const;
    // The one watcher of this transform (null for none).
    TransformWatcher* watcher() const { return watcher_; }
    void SetWatcher(TransformWatcher* watcher);

private:
    friend class World;
    // Marks this transform and what lies below it out of date, and tells the watchers. A child
    // whose world values are all out of date already has a subtree that is all out of date too
    // (a value is brought up to date only after its parent's), so the walk passes over it unless
    // a watcher below must hear of the change: a body's bones that nothing read since its last
    // move cost nothing when it moves again.
    void MarkDirty();
    bool AllDirty() const { return dirty_ && rotationDirty_ && scaleDirty_; }
    // Adds `count` watched transforms to this one's subtree and its ancestors'.
    void CountWatched(int count);

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1.0f};
    mutable Mat4 world_{1.0f};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 lossyScale_{1.0f};
    mutable bool dirty_ = true; // world_ is out of date
    mutable bool rotationDirty_ = true;
    mutable bool scaleDirty_ = true;
    unsigned version_ = 0;
    TransformWatcher* watcher_ = nullptr;
    int watchedInSubtree_ = 0; // transforms with a watcher here and below
};

} // namespace heft
