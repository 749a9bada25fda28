// Replays every fuzz seed, past findings included, through what the fuzz
// targets do, so that the normal and sanitizer suites guard them too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "AllegroTimer.h"
#include "Animation.h"
#include "Exercise.h"
#include "ExerciseSettings.h"
#include "Fixtures.h"
#include "PackExercise.h"
#include "ReplayExercise.h"
#include "ResultsExercise.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> seeds(const char* kind) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(FUZZ_CORPUS_DIR) / kind)) {
        files.push_back(entry.path());
    }
    return files;
}

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class FuzzSeedTest : public ::testing::Test {
protected:
    void SetUp() override {
        vorn::Animation::setTimer(&clock);
        fixtures::saveSheet("tiles.bmp", 32, 32, 10, 10);
        fixtures::saveSheet("sheet.bmp", 32, 32, 4, 3);
    }
    void TearDown() override { vorn::Animation::setTimer(nullptr); }

    fixtures::ScratchDir dir;
    vorn::AllegroTimer clock;
};

}  // namespace

TEST_F(FuzzSeedTest, MapSeedsRunCleanly) {
    const auto files = seeds("map");
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        fuzzing::exerciseMap(file.string());
    }
}

TEST_F(FuzzSeedTest, ContentSeedsRunCleanly) {
    const auto files = seeds("content");
    ASSERT_FALSE(files.empty());
    ::testing::internal::CaptureStderr();  // the refusals
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        fuzzing::exerciseContent(contents(file));
    }
    ::testing::internal::GetCapturedStderr();
}

TEST_F(FuzzSeedTest, SpriteSeedsRunCleanly) {
    const auto files = seeds("sprite");
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::string text = contents(file);
        fixtures::writeFile("input.xml", text);
        fuzzing::exerciseSprite("input.xml", text);
    }
}

TEST(FuzzSeedSettingsTest, SettingsSeedsRunCleanly) {
    const auto files = seeds("settings");
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        fuzzing::exerciseSettings(contents(file));
    }
}

// Plain: the replay reader needs no library, working folder or sheet.
TEST(ReplayFuzzSeeds, RunCleanly) {
    const auto files = seeds("replay");
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::string bytes = contents(file);
        fuzzing::exerciseReplay(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
}

// The front end's results file: plain text, no library.
TEST(ResultsFuzzSeeds, RunCleanly) {
    const auto files = seeds("results");
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::string bytes = contents(file);
        fuzzing::exerciseResults(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
}

// Course packs: libzip and the pack's checks, no library, nothing written.
TEST(PackFuzzSeeds, RunCleanly) {
    const auto files = seeds("pack");
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::string bytes = contents(file);
        fuzzing::exercisePack(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
}
