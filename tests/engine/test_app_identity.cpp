// The engine's test programs run as an app of their own: the engine takes every name it puts
// on folders and messages from the identity it is given, never from the game.
#include "engine/core/app_identity.h"
#include "engine/scene/type_registry.h"

FARSHOT_REGISTER(EngineTestIdentity) {
  eng::setAppIdentity({.name = "enginetest", .title = "Engine Test", .summary = "The engine's tests."});
}
