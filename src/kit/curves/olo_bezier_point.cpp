/*
 * Converts a control point's two handles between local and world space and keeps them opposite
 * each other while the point is smooth. Changes made through the type and handle setters end in
 * notifyCurve(), which reaches the owning curve through the cached lookup in curve(). Code that
 * writes the fields directly gets neither the mirroring nor the notice.
 */
#include "kit/curves/olo_bezier_point.h"

#include "engine/scene/type_registry.h"
#include "kit/curves/olo_bezier_curve.h"

namespace farshot {

Olo_BezierCurve* Olo_BezierPoint::curve() {
  // The search starts at the parent object, and a failed one is tried again on the next call
  // because nothing was cached.
  if (!m_curve)
    if (eng::SceneObject* parent = sceneObject().parent())
      m_curve = parent->getComponentInParent<Olo_BezierCurve>();
  return m_curve.get();
}

void Olo_BezierPoint::type(PointType value) {
  if (value == m_type) return;
  m_type = value;
  // Mirrors before notifying, so the curve never hears of a smooth point whose handles still
  // disagree.
  OnEdited();
  notifyCurve();
}

glm::vec3 Olo_BezierPoint::worldHandles01() const {
  return m_type == PointType::None ? transform().position() : transform().transformPoint(m_handles01);
}

glm::vec3 Olo_BezierPoint::worldHandles02() const {
  return m_type == PointType::None ? transform().position() : transform().transformPoint(m_handles02);
}

void Olo_BezierPoint::worldHandles01(const glm::vec3& world) {
  m_handles01 = transform().inverseTransformPoint(world);
  // The handle just set wins: local (-0.2, 0, 0) here puts the other at (0.2, 0, 0).
  if (m_type == PointType::Smooth) m_handles02 = -m_handles01;
  notifyCurve();
}

void Olo_BezierPoint::worldHandles02(const glm::vec3& world) {
  m_handles02 = transform().inverseTransformPoint(world);
  if (m_type == PointType::Smooth) m_handles01 = -m_handles02;
  notifyCurve();
}

void Olo_BezierPoint::OnEdited() {
  // Here handle 1 wins, so switching a broken point to smooth discards its own handle 2.
  if (m_type == PointType::Smooth && m_handles02 != -m_handles01) m_handles02 = -m_handles01;
}

void Olo_BezierPoint::notifyCurve() {
  if (Olo_BezierCurve* c = curve()) c->IsChange();
}

FARSHOT_REGISTER(Olo_BezierPoint) {
  eng::registerComponent<Olo_BezierPoint>("Olo_BezierPoint")
      .field("m_handles01", &Olo_BezierPoint::m_handles01)
      .field("m_handles02", &Olo_BezierPoint::m_handles02)
      .field("m_type", &Olo_BezierPoint::m_type)
      .field("m_curve", &Olo_BezierPoint::m_curve);
}

}  // namespace farshot
