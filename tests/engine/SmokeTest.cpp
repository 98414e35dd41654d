/*
 * Passes as soon as the test program builds with the fixture header.
 */
#include "tests/support/EngineFixture.h"
TEST(Smoke, Builds) { SUCCEED(); }
