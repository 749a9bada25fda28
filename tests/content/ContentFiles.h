// Shared helpers for the content checks: where the files are and small pixel maths.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace content_test {

inline std::string data_path(const std::string& name) {
    return std::string(CONTENT_DATA_DIR) + "/" + name;
}

inline std::vector<unsigned char> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

struct BitmapDeleter {
    void operator()(BITMAP* bitmap) const { destroy_bitmap(bitmap); }
};
using BitmapPtr = std::unique_ptr<BITMAP, BitmapDeleter>;

struct SampleDeleter {
    void operator()(SAMPLE* sample) const { destroy_sample(sample); }
};
using SamplePtr = std::unique_ptr<SAMPLE, SampleDeleter>;

// A 16-bit sample's values centred on zero (Allegro keeps them unsigned),
// stereo mixed down to mono.
inline std::vector<int> mono_signal(const SAMPLE& sample) {
    std::vector<int> signal;
    const int channels = sample.stereo ? 2 : 1;
    const auto* data = static_cast<const unsigned short*>(sample.data);
    for (unsigned long i = 0; i < sample.len; ++i) {
        int sum = 0;
        for (int c = 0; c < channels; ++c) sum += data[i * channels + c] - 32768;
        signal.push_back(sum / channels);
    }
    return signal;
}

// One shipped 16-bit sound as a mono signal, for the sound suites.
class SoundTest : public ::testing::Test {
protected:
    explicit SoundTest(const char* name) : name_(name) {}

    void SetUp() override {
        sample_.reset(load_sample(data_path(name_).c_str()));
        ASSERT_NE(sample_, nullptr);
        ASSERT_EQ(sample_->bits, 16);
        signal_ = mono_signal(*sample_);
    }

    int samples_in_ms(int ms) const { return sample_->freq * ms / 1000; }

    double rms(int first, int count) const {
        double sum = 0;
        for (int i = first; i < first + count; ++i) sum += double(signal_[i]) * signal_[i];
        return std::sqrt(sum / count);
    }

    const char* name_;
    SamplePtr sample_;
    std::vector<int> signal_;
};

inline BitmapPtr load_data_bitmap(const std::string& name) {
    return BitmapPtr(load_bitmap(data_path(name).c_str(), nullptr));
}

inline int luma_at(BITMAP* bitmap, int x, int y) {
    const int c = getpixel(bitmap, x, y);
    return (299 * getr32(c) + 587 * getg32(c) + 114 * getb32(c)) / 1000;
}

// Runs a shell command line and gives its exit status.
inline int run_command(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string quoted(const std::string& text) { return "'" + text + "'"; }

// A fresh scratch directory, removed again when the object goes away.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& tag)
        : path_(std::filesystem::temp_directory_path() /
                ("vorn-" + tag + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string path() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// A generator run twice into two scratch folders, once for a whole suite,
// since generating takes a moment. Gen names the suite's tag and runs it:
//   static const char* tag();  static int generate(const std::string& dir);
template <class Gen>
class GeneratedTwice : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        first_ = std::make_unique<ScratchDir>(std::string(Gen::tag()) + "-first");
        second_ = std::make_unique<ScratchDir>(std::string(Gen::tag()) + "-second");
        first_status_ = Gen::generate(first_->path());
        second_status_ = Gen::generate(second_->path());
    }
    static void TearDownTestSuite() {
        first_.reset();
        second_.reset();
    }

    static inline std::unique_ptr<ScratchDir> first_;
    static inline std::unique_ptr<ScratchDir> second_;
    static inline int first_status_ = -1;
    static inline int second_status_ = -1;
};

}  // namespace content_test
