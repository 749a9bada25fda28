// The frame's costs, each next to the least any frame must pay: copying the
// bytes of the back buffer and of its presentation once each.
#include "Benchmarks.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "Fire.h"
#include "FireReference.h"
#include "ScaledBlit.h"
#include "Scene.h"

namespace vorn_bench {

namespace {
// 640 * 480 * 4 = 1,228,800 bytes, one 32-bit frame.
const std::size_t kFrameBytes = static_cast<std::size_t>(kViewW) * kViewH * 4;
const int kFireSide = 96;
// Untimed steps that get a fire burning, so that the timed ones do not start from a cold fire.
const int kWarmSteps = 120;

// The first copy stands for filling the back buffer, the second for presenting it; the second
// reads what the first has just written.
void floorCopy(benchmark::State& state) {
    // Filling the vectors touches their memory before timing starts, so first-use page faults stay
    // out of the loop.
    std::vector<unsigned char> course(kFrameBytes, 0x5a), back(kFrameBytes, 0),
        front(kFrameBytes, 0);
    for (auto _ : state) {
        std::memcpy(back.data(), course.data(), kFrameBytes);
        std::memcpy(front.data(), back.data(), kFrameBytes);
        // Nothing reads the copies, so without these two calls the compiler could drop them.
        benchmark::DoNotOptimize(front.data());
        benchmark::ClobberMemory();
    }
    // Two frames per iteration, 2,457,600 bytes, from which the library derives a throughput.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 * kFrameBytes);
}

void fireStepFast(benchmark::State& state) {
    vorn::Fire fire(kFireSide, kFireSide, 0, 255, nullptr);
    for (int step = 0; step < kWarmSteps; ++step) fire.update_fire();
    for (auto _ : state) fire.update_fire();
}

// Same size, arguments and warm-up as fireStepFast, so that the ratio in the summary compares the
// two implementations and nothing else.
void fireStepReference(benchmark::State& state) {
    vorn_reference::ReferenceFire fire(kFireSide, kFireSide, 0, 255);
    for (int step = 0; step < kWarmSteps; ++step) fire.step();
    for (auto _ : state) fire.step();
}

// The lambda keeps a reference to the stage and a copy of the function pointer, as it runs long
// after this call returns. The rewind is outside the timed loop, so only the first iteration of a
// course frame starts with the view forgotten.
void registerWithStage(const char* name, Stage& stage, void (*body)(Stage&)) {
    benchmark::RegisterBenchmark(name, [&stage, body](benchmark::State& state) {
        stage.rewindCourse();
        for (auto _ : state) body(stage);
        benchmark::ClobberMemory();
    })->Unit(benchmark::kMicrosecond);
}

// Goes straight to the map and past stage.view, unlike the course frames.
void drawCourse(Stage& stage) { stage.course->drawMap(stage.back, 0, 0, kViewW, kViewH); }

// The rewind comes first because update ages the particles: without it the puffs would reach the
// end of their life after a few iterations and the scene would shrink. Its small cost is part of
// the measured time.
void updateAndDrawParticles(Stage& stage) {
    stage.scene->rewind();
    stage.scene->particles.update();
    stage.scene->particles.draw(stage.back);
}

void drawHeavyFrame(Stage& stage) { stage.drawHeavyFrame(); }

void drawCourseFrame(Stage& stage) { stage.drawCourseFrame(); }

// As at a frame cap of 60: a tick, so a scroll, before every frame.
void drawHeavyFrameScrolling(Stage& stage) {
    stage.scroll();
    stage.drawHeavyFrame();
}

void drawCourseFrameScrolling(Stage& stage) {
    stage.scroll();
    stage.drawCourseFrame();
}

// The pieces of the frame on their own, to see which one dominates.
void drawSmoke(Stage& stage) {
    for (Puff* puff : stage.scene->puffs) puff->draw(stage.back);
}

void drawFires(Stage& stage) {
    for (int k = 0; k < kFires; ++k) {
        // The same places as the blazes in HeavyScene, from (112, 256) for k = 0 to (448, 60) for
        // k = 7, but drawn from the stage's own fires.
        stage.fires[static_cast<std::size_t>(k)]->draw_fire(stage.back, 112 + 48 * k, 256 - 28 * k);
    }
}

void stepFires(Stage& stage) {
    for (auto& fire : stage.fires) fire->update_fire();
}

void drawCraftAndTexts(Stage& stage) { stage.drawCraftAndTexts(); }

void present(Stage& stage) { stage.present(); }

// The scaled copy to a bigger window, against the least it must pay: one
// memcpy of as many bytes as the scaled picture has.
void floorScaled(benchmark::State& state) {
    // The argument is the scale factor, applied to both sides: 2 gives 4 * 1,228,800 = 4,915,200
    // bytes.
    const std::size_t bytes =
        kFrameBytes * static_cast<std::size_t>(state.range(0) * state.range(0));
    std::vector<unsigned char> from(bytes, 0x5a), to(bytes, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

// The shared suffix pairs the two names; printSummary builds the same strings to find them.
void registerScaled(Stage& stage, int factor) {
    const std::string suffix = std::to_string(factor) + "x";
    benchmark::RegisterBenchmark(("floor/memcpy_" + suffix).c_str(), floorScaled)
        ->Arg(factor)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("scale/" + suffix).c_str(), [&stage,
                                                               factor](benchmark::State& state) {
        // Made once per run outside the timed loop, and 32 bits deep like stage.back. factor is
        // captured by value because this function has returned by the time the lambda runs.
        BITMAP* window = create_bitmap_ex(32, kViewW * factor, kViewH * factor);
        for (auto _ : state) vorn::ScaledBlit::draw(stage.back, window, 0, 0, factor);
        benchmark::ClobberMemory();
        destroy_bitmap(window);
    })->Unit(benchmark::kMicrosecond);
}
}  // namespace

// The order here is the order of the summary table. BenchMain.cpp looks up the floor, fire_step
// and scale names, so renaming one means changing both files.
void registerBenchmarks(Stage& stage) {
    benchmark::RegisterBenchmark("floor/memcpy_2_frames", floorCopy)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("fire_step/fast", fireStepFast)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("fire_step/reference", fireStepReference)
        ->Unit(benchmark::kMicrosecond);
    registerWithStage("draw_map", stage, drawCourse);
    registerWithStage("particles/update_draw", stage, updateAndDrawParticles);
    registerWithStage("frame/heavy", stage, drawHeavyFrame);
    registerWithStage("frame/course", stage, drawCourseFrame);
    registerWithStage("frame/heavy_scrolling", stage, drawHeavyFrameScrolling);
    registerWithStage("frame/course_scrolling", stage, drawCourseFrameScrolling);
    // The 59 here and the 8s below are plain text: they have to be edited by hand when kPuffs or
    // kFires changes.
    registerWithStage("piece/smoke_draw_59", stage, drawSmoke);
    registerWithStage("piece/fire_step_8", stage, stepFires);
    registerWithStage("piece/fire_draw_8", stage, drawFires);
    registerWithStage("piece/craft_texts", stage, drawCraftAndTexts);
    registerWithStage("piece/present", stage, present);
    // printSummary lists the same factors; one added only here gets no comparison line of its own.
    for (int factor : {2, 3}) registerScaled(stage, factor);
}

}  // namespace vorn_bench
