#include "engine/scene/Resources.h"

#include <gtest/gtest.h>

namespace testing_support {
namespace {

// Tests share one process when the binary runs without ctest: the resources a test registers
// (content, extra tables) go with it, as they would with its process, so the next test sees only
// what it registers itself. The game's own state needs nothing here: it is the run's.
class ClearProcessResources : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { engine::Resources::Clear(); }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ClearProcessResources);
    return true;
}();

}  // namespace
}  // namespace testing_support
