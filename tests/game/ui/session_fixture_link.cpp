// The session's small game scene, shared with the interface tests that play over it.
#include "game/session/session_fixture.cpp"
