// Lets the kit's field-of-view tracks drive a camera: the aiming zoom is such a track on
// the main camera and on the gun camera (Olo_Targets::kCameraFieldOfView).
#include "engine/render/camera.h"
#include "engine/scene/type_registry.h"
#include "kit/tweens/olo_target_binding.h"

namespace farshot {

FARSHOT_REGISTER(CameraFieldOfViewTarget) {
  Olo_TargetFinders::install(
      Olo_Targets::kCameraFieldOfView, {[](eng::SceneObject& object) {
        eng::Camera* camera = object.getComponent<eng::Camera>();
        if (!camera) return Olo_TargetBinding<float>();
        return Olo_TargetBinding<float>(
            camera, [](const eng::Component& c) { return static_cast<const eng::Camera&>(c).fieldOfView(); },
            [](eng::Component& c, const float& v) { static_cast<eng::Camera&>(c).fieldOfView(v); });
      }});
}

}  // namespace farshot
