#pragma once
// Layout of a retained interface element inside its parent's rectangle, in canvas
// units with the origin of a rectangle at its BOTTOM-left and y UP (the canvas
// convention; screen results are converted to GUI space, top-left and y down):
//   anchorMin/anchorMax  fractions of the parent's rect the element is tied to
//   pivot                the point of the element that anchoredPosition places
//   anchoredPosition     pivot offset from the anchor reference point
//   sizeDelta            size beyond the anchors' span (the size when anchors meet)
// Scale and rotation come from the object's Transform (localScale, rotation about z).
//
// The element sits on a GameObject beside its Transform; make one with Create().
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace sp {

class Canvas;
class Transform;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};

    // A new GameObject with a RectTransform under `parent` (a canvas or any element).
    static RectTransform* Create(const std::string& name, Transform* parent = nullptr);
    static RectTransform* Create(const std::string& name, Component* parent);
    // The same with a component of type T added (an Image, a Text, a Button...).
    template <class T>
    static T* CreateWith(const std::string& name, Component* parent) {
        return Create(name, parent)->gameObject()->template AddComponent<T>();
    }

    // Layout result: the rect in local units (relative to the pivot, y up) and the
    // matrix from local units to screen pixels (GUI space).
    struct Frame {
        Rect rect;
        Matrix4x4 world = Matrix4x4::identity();
    };
    Frame GetFrame() const;
    // The same for the element's parent space (what the anchors refer to).
    Frame GetParentFrame() const;
    Frame ComputeFrame(const Frame& parent) const;
    // Layout frame of any transform: its RectTransform's, its canvas's, or (for plain
    // objects) its parent's; the whole screen at the top.
    static Frame FrameOf(const Transform* t);

    Rect rect() const { return GetFrame().rect; }
    // Bounds on screen, pixels, GUI space.
    Rect screenRect() const;
    // Corners on screen (GUI space): bottom-left, top-left, top-right, bottom-right.
    void GetScreenCorners(Vector2 out[4]) const;
    Vector2 ScreenToLocal(const Vector2& screen) const;
    bool ContainsScreenPoint(const Vector2& screen) const;

    // offsetMin = lower-left corner relative to the lower-left anchor; offsetMax likewise.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(const Vector2& v);
    void SetOffsetMax(const Vector2& v);
    // Anchors 0..1 on both axes with the given insets (left, right, top, bottom).
    void Stretch(float left = 0, float right = 0, float top = 0, float bottom = 0);
    // Fixed size at one anchor point.
    void Place(const Vector2& anchor, const Vector2& pos, const Vector2& size, const Vector2& pivotAt = {0.5f, 0.5f});
    enum class Axis { Horizontal, Vertical };
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Pivot position in the parent's space (origin at the parent's pivot; the canvas's
    // centre for its children), kept in step with anchoredPosition.
    Vector3 localPosition() const;
    void SetLocalPosition(const Vector3& p);

    Vector3 localScale() const;
    void SetLocalScale(const Vector3& s);
    // Rotation about the screen axis, degrees (counter-clockwise).
    float rotationZ() const;
    void SetRotationZ(float degrees);

    // The canvas at the root of this element (null when not under one).
    Canvas* canvas() const;
    RectTransform* parentRect() const;

private:
    Vector2 anchorReference(const Rect& parentRect) const;
};

}  // namespace sp
