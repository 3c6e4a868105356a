#pragma once
// Small helpers shared by the render tests.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

namespace eng::test {

inline ::testing::AssertionResult near3(glm::vec3 a, glm::vec3 b, float tol) {
  if (glm::length(a - b) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                       << b.y << ", " << b.z << "), tolerance " << tol;
}

}  // namespace eng::test
