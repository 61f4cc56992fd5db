/*
 * Changes GUI's current matrix about a fixed point and maps points through it. Both changes read
 * the matrix and write the product back, so successive calls add up.
 */
#include "engine/ui/GUIUtility.h"

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/GUI.h"

namespace sp {

void GUIUtility::RotateAroundPivot(float angle, const Vector2& pivot) {
    // The pivot is a screen point: the turn is applied after the current matrix.
    const Vector2& p = pivot;
    // The rightmost factor acts first: the pivot moves to the origin, the turn happens there, and
    // the pivot moves back.
    Matrix4x4 m = Matrix4x4::Translate({p.x, p.y, 0}) * Matrix4x4::Rotate(Quaternion::Euler(0, 0, angle)) *
                  Matrix4x4::Translate({-p.x, -p.y, 0});
    GUI::SetMatrix(m * GUI::matrix());
}

void GUIUtility::ScaleAroundPivot(const Vector2& scale, const Vector2& pivot) {
    const Vector2& p = pivot;
    Matrix4x4 m = Matrix4x4::Translate({p.x, p.y, 0}) * Matrix4x4::Scale({scale.x, scale.y, 1}) *
                  Matrix4x4::Translate({-p.x, -p.y, 0});
    // As in RotateAroundPivot, m on the left keeps the pivot in screen coordinates.
    GUI::SetMatrix(m * GUI::matrix());
}

Vector2 GUIUtility::GUIToScreenPoint(const Vector2& p) {
    Vector3 q = GUI::matrix().MultiplyPoint3x4({p.x, p.y, 0});
    return {q.x, q.y};
}

Vector2 GUIUtility::ScreenToGUIPoint(const Vector2& p) {
    Vector3 q = GUI::matrix().inverse().MultiplyPoint3x4({p.x, p.y, 0});
    return {q.x, q.y};
}

}  // namespace sp
