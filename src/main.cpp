// The game binary: the engine's application with the game's scenes and hooks.
#include "engine/app/app.h"
#include "game_main.h"

int main(int argc, char** argv) { return eng::runApp(argc, argv, farshot::gameConfig()); }
