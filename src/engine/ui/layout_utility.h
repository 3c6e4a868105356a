#pragma once
// The sizes a layout group reads from one child: every enabled LayoutElement on the
// child's object answers; the highest layoutPriority with an answer (>= 0) wins, the
// largest answer among equals. No answer: 0. The preferred size is never below the
// minimum.
namespace eng {

class RectTransform;
class SceneObject;

float layoutMinSize(const RectTransform& rect, int axis);
float layoutPreferredSize(const RectTransform& rect, int axis);
float layoutFlexibleSize(const RectTransform& rect, int axis);
// Whether the object takes part in its parent's layout (active, not ignoreLayout).
bool takesPartInLayout(const SceneObject& object);

}  // namespace eng
