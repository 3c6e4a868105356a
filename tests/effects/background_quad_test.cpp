// The background quad: its exact geometry, that it covers the camera's view for any
// projection, aspect and distance, and the component that builds it on a camera.
#include "effects/background_quad.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "effects/game_background_renderer.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"

namespace {

using namespace farshot;

// Checks that the background quad fills a camera's view exactly, first as plain geometry and then
// through the component that builds it. The geometry tests take half extents from viewHalfExtents,
// pass them to makeBackgroundQuad and project the corners back through the same camera. The
// component tests put GameBackgroundRenderer beside a camera, step a frame and read the mesh it
// stored in a MeshFilter. Screen size is global state that decides the aspect, so it is set before
// that frame and reset after each test.
eng::CameraMath cameraFor(int width, int height, bool ortho, float fovOrSize,
                          const glm::mat4& world = glm::mat4(1)) {
  eng::CameraParams p;
  p.pixelWidth = width;
  p.pixelHeight = height;
  p.orthographic = ortho;
  if (ortho)
    p.orthographicSize = fovOrSize;
  else
    p.fieldOfView = fovOrSize;
  return eng::CameraMath(p, world);
}

TEST(BackgroundQuadTest, GeometryIsTheFixedQuadInVertexOrder) {
  const eng::MeshData q = makeBackgroundQuad({2.0f, 1.0f});
  // The order is top left, top right, bottom left, bottom right. The indices, the texture
  // coordinates and the corner tables further down all rely on it.
  EXPECT_EQ(q.positions(), (std::vector<glm::vec3>{{-2, 1, 0}, {2, 1, 0}, {-2, -1, 0}, {2, -1, 0}}));
  // The two triangles share the diagonal between vertices 1 and 2.
  EXPECT_EQ(q.indices(), (std::vector<uint32_t>{0, 1, 2, 2, 1, 3}));
  EXPECT_EQ(q.uvs(), (std::vector<glm::vec2>{{0, 1}, {1, 1}, {0, 0}, {1, 0}}));
  EXPECT_TRUE(q.validate().empty()) << q.validate();
  // Front faces wind clockwise as the viewer sees them (looking along +z, x right, y up).
  for (std::size_t t = 0; t < q.indices().size(); t += 3) {
    const glm::vec3 a = q.positions()[q.indices()[t]], b = q.positions()[q.indices()[t + 1]],
                    c = q.positions()[q.indices()[t + 2]];
    // Twice the signed area, negative for a clockwise turn. The first triangle gives 4 * -2 - 0 *
    // 0 = -8 and the second 4 * 0 - 2 * 4 = -8.
    const float signedArea = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    EXPECT_LT(signedArea, 0.0f) << "triangle " << t / 3;
  }
}

TEST(BackgroundQuadTest, OrthographicSizeOneSpansTheScreensAspect) {
  struct Case {
    int width, height;
    float halfWidth;
  } cases[] = {{1920, 1080, 1.7777778f}, {1080, 1920, 0.5625f}, {1024, 1024, 1.0f}, {2732, 2048, 1.3339844f}};
  for (const Case& c : cases) {
    // Half the width is the size times the aspect: 1920 / 1080 = 1.7777778 and 1080 / 1920 =
    // 0.5625. An orthographic view is equally wide at any depth, so a distance of 0 will do.
    const glm::vec2 half = viewHalfExtents(cameraFor(c.width, c.height, true, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(half.x, c.halfWidth) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(half.y, 1.0f);
  }
}

// The quad placed `distance` along a turned and moved camera's forward axis lands exactly
// on the corners of the camera's viewport.
TEST(BackgroundQuadTest, CoversTheViewForEveryProjectionAspectAndDistance) {
  // fovOrSize is a field of view in degrees when ortho is false and the orthographic half height
  // when it is true.
  struct Case {
    bool ortho;
    float fovOrSize;
    int width, height;
    float distance;
  } cases[] = {
      {false, 60, 1920, 1080, 10}, {false, 60, 1080, 1920, 10}, {false, 30, 1280, 720, 2.5f},
      {false, 90, 800, 600, 100},  {false, 5, 2560, 1080, 400}, {false, 120, 1000, 1000, 0.5f},
      {true, 1, 1920, 1080, 1},    {true, 1, 1080, 1920, 50},   {true, 7.5f, 1280, 720, 3},
  };
  // The matrix turns first and moves second. A camera away from the origin and off the axes
  // exposes a quad that fits only an unrotated view.
  const glm::mat4 cameraWorld = glm::translate(glm::mat4(1), glm::vec3(3, -2, 7)) *
                                glm::mat4_cast(glm::quat(glm::radians(glm::vec3(-15, 40, 5))));
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.ortho ? "ortho size " : "fov ") << c.fovOrSize << ", " << c.width
                                      << "x" << c.height << ", distance " << c.distance);
    const eng::CameraMath view = cameraFor(c.width, c.height, c.ortho, c.fovOrSize, cameraWorld);
    const eng::MeshData q = makeBackgroundQuad(viewHalfExtents(view, c.distance));
    // The offset is multiplied on the right, so it runs along the camera's own z axis and the quad
    // keeps the camera's rotation, as a child object would.
    const glm::mat4 quadWorld = cameraWorld * glm::translate(glm::mat4(1), glm::vec3(0, 0, c.distance));
    // Viewport corners in the quad's vertex order, with (0, 0) at the lower left.
    const glm::vec2 corners[] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
      const glm::vec3 world(quadWorld * glm::vec4(q.positions()[i], 1));
      const glm::vec3 v = view.worldToViewportPoint(world);
      EXPECT_NEAR(v.x, corners[i].x, 1e-4) << "vertex " << i;
      EXPECT_NEAR(v.y, corners[i].y, 1e-4) << "vertex " << i;
      // Viewport z is the depth along the forward axis, so the corners share it although they lie
      // farther away than the centre. The tolerance grows with the distance: 0.4 at 400 and 0.0005
      // at 0.5.
      EXPECT_NEAR(v.z, c.distance, 1e-3 * c.distance) << "vertex " << i;
    }
  }
}

class BackgroundRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Time::reset();
    eng::Screen::reset();
  }
  // Keeps the resolution a case has set from reaching tests that run later.
  void TearDown() override { eng::Screen::reset(); }

  eng::World world;
};

TEST_F(BackgroundRendererTest, MakesTheCameraOrthographicAndFillsItsView) {
  // An empty rect leaves the default, the whole screen. With a width of 0.5 the camera draws 960 x
  // 1080 pixels, and 960 / 1080 = 0.8888889.
  struct Case {
    int width, height;
    eng::ViewportRect rect;
    float halfWidth;
  } cases[] = {
      {1920, 1080, {}, 1.7777778f},
      {1080, 1920, {}, 0.5625f},
      {1920, 1080, {0, 0, 0.5f, 1}, 0.8888889f},  // a camera drawing into the left half
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " rect width " << c.rect.width);
    eng::World fresh;
    // Must come before the step, because the component reads the camera's aspect when it starts
    // and builds the mesh from it.
    eng::Screen::setResolution(c.width, c.height);
    eng::SceneObject& o = fresh.createObject("BackgroundCamera");
    eng::Camera& cam = o.addComponent<eng::Camera>();
    cam.rect(c.rect);
    eng::SceneObject& quad = o.createChild("Quad");
    quad.transform().localPosition(glm::vec3(0, 0, 5));
    eng::MeshFilter& mesh = quad.addComponent<eng::MeshFilter>();
    GameBackgroundRenderer& bg = o.addComponent<GameBackgroundRenderer>();
    fresh.step(1.0 / 60);

    // The test did not make the camera orthographic, so this value comes from the component.
    EXPECT_TRUE(cam.orthographic());
    EXPECT_EQ(cam.orthographicSize(), 1.0f);
    EXPECT_EQ(bg.m_camera.get(), &cam);
    EXPECT_EQ(bg.m_backgroundMesh.get(), &mesh);
    ASSERT_NE(mesh.sharedMesh(), nullptr);
    const auto& p = mesh.sharedMesh()->positions();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_FLOAT_EQ(p[1].x, c.halfWidth);
    EXPECT_FLOAT_EQ(p[0].x, -c.halfWidth);
    EXPECT_FLOAT_EQ(p[0].y, 1.0f);
    EXPECT_FLOAT_EQ(p[3].y, -1.0f);
    // The lower-right vertex lands on the lower-right corner of the camera's own rectangle.
    const glm::vec3 corner = quad.transform().transformPoint(p[3]);
    // Viewport coordinates are relative to the camera's own rectangle. For the left-half camera x
    // = 1 is therefore the middle of the screen, not its right edge.
    const glm::vec3 v = cam.worldToViewportPoint(corner);
    EXPECT_NEAR(v.x, 1.0f, 1e-5);
    EXPECT_NEAR(v.y, 0.0f, 1e-5);
  }
}

TEST_F(BackgroundRendererTest, AMeshHolderOnTheCameraObjectItselfIsUsed) {
  eng::SceneObject& o = world.createObject("BackgroundCamera");
  o.addComponent<eng::Camera>();
  eng::MeshFilter& own = o.addComponent<eng::MeshFilter>();
  eng::MeshFilter& child = o.createChild("Quad").addComponent<eng::MeshFilter>();
  o.addComponent<GameBackgroundRenderer>();
  world.step(1.0 / 60);
  EXPECT_NE(own.sharedMesh(), nullptr);
  // The child's holder stays empty, which shows that the camera's own object is preferred and that
  // only one mesh is filled.
  EXPECT_EQ(child.sharedMesh(), nullptr);
}

TEST_F(BackgroundRendererTest, AMissingCameraOrMeshHolderLogsOneLine) {
  struct Case {
    bool camera, mesh;
    const char* error;
  } cases[] = {{false, true, "no Camera"}, {true, false, "no MeshFilter"}};
  // Each case leaves out one of the two parts, so the single error must name exactly that part.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    eng::World fresh;
    eng::LogCapture cap;
    eng::SceneObject& o = fresh.createObject("BackgroundCamera");
    if (c.camera) o.addComponent<eng::Camera>();
    eng::MeshFilter* mesh = c.mesh ? &o.createChild("Quad").addComponent<eng::MeshFilter>() : nullptr;
    o.addComponent<GameBackgroundRenderer>();
    fresh.step(1.0 / 60);
    // The second frame shows that the problem is logged once at the start and not again on each
    // frame.
    fresh.step(1.0 / 60);
    ASSERT_EQ(cap.errors().size(), 1u);
    EXPECT_TRUE(cap.containsError(c.error));
    // Without a camera the holder that does exist must be left empty.
    if (mesh) {
      EXPECT_EQ(mesh->sharedMesh(), nullptr);
    }
  }
}

}  // namespace
