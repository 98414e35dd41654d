/*
 * Checks that reading a file gives back its exact bytes, and that a missing path or a folder gives
 * an empty result instead of text.
 */
#include "engine/platform/TextFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + name + "-" + std::to_string(::getpid());
}

TEST(TextFileTest, ReadsAFileWholeAsItsBytesStand) {
    const std::string large(100'000, 'x');
    // The length 12 keeps the nul and what follows it (3 + 1 + 6 + 2 bytes); without it the string
    // would end at "nul".
    const std::string cases[] = {"", "one line\n", std::string("nul\0inside\r\n", 12), large};
    for (const std::string& content : cases) {
        const std::string path = TempPath("text-file");
        std::ofstream(path, std::ios::binary) << content;
        EXPECT_EQ(engine::ReadTextFile(path), content) << content.size() << " bytes";
        std::filesystem::remove(path);
    }
}

TEST(TextFileTest, GivesNothingForWhatIsNoReadableFile) {
    EXPECT_FALSE(engine::ReadTextFile(TempPath("no-such-file")));
    EXPECT_FALSE(engine::ReadTextFile(::testing::TempDir()));  // a folder
}

}  // namespace
