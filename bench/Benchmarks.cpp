// The frame's costs, each next to the least any frame must pay: copying the
// bytes of the back buffer and of its presentation once each.
#include "Benchmarks.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Fire.h"
#include "FireReference.h"
#include "Scene.h"

namespace vorn_bench {

namespace {
const std::size_t kFrameBytes = static_cast<std::size_t>(kViewW) * kViewH * 4;
const int kFireSide = 96;
const int kWarmSteps = 120;

void floorCopy(benchmark::State& state) {
    std::vector<unsigned char> course(kFrameBytes, 0x5a), back(kFrameBytes, 0),
        front(kFrameBytes, 0);
    for (auto _ : state) {
        std::memcpy(back.data(), course.data(), kFrameBytes);
        std::memcpy(front.data(), back.data(), kFrameBytes);
        benchmark::DoNotOptimize(front.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 * kFrameBytes);
}

void fireStepFast(benchmark::State& state) {
    vorn::Fire fire(kFireSide, kFireSide, 0, 255, nullptr);
    for (int step = 0; step < kWarmSteps; ++step) fire.update_fire();
    for (auto _ : state) fire.update_fire();
}

void fireStepReference(benchmark::State& state) {
    vorn_reference::ReferenceFire fire(kFireSide, kFireSide, 0, 255);
    for (int step = 0; step < kWarmSteps; ++step) fire.step();
    for (auto _ : state) fire.step();
}

void registerWithFrame(const char* name, Frame& frame, void (*body)(Frame&)) {
    benchmark::RegisterBenchmark(name, [&frame, body](benchmark::State& state) {
        for (auto _ : state) body(frame);
        benchmark::ClobberMemory();
    })->Unit(benchmark::kMicrosecond);
}

void drawCourse(Frame& frame) { frame.course->drawMap(frame.back, 0, 0, kViewW, kViewH); }

void updateAndDrawParticles(Frame& frame) {
    frame.scene->rewind();
    frame.scene->particles.update();
    frame.scene->particles.draw(frame.back);
}

void composeFrame(Frame& frame) { frame.compose(); }

// The pieces of the frame on their own, to see which one dominates.
void drawSmoke(Frame& frame) {
    for (Puff* puff : frame.scene->puffs) puff->draw(frame.back);
}

void drawFires(Frame& frame) {
    for (int k = 0; k < kFires; ++k) {
        frame.fires[static_cast<std::size_t>(k)]->draw_fire(frame.back, 112 + 48 * k, 256 - 28 * k);
    }
}

void stepFires(Frame& frame) {
    for (auto& fire : frame.fires) fire->update_fire();
}

void drawCraftAndTexts(Frame& frame) { frame.drawCraftAndTexts(); }

void present(Frame& frame) { frame.present(); }
}  // namespace

void registerBenchmarks(Frame& frame) {
    benchmark::RegisterBenchmark("floor/memcpy_2_frames", floorCopy)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("fire_step/fast", fireStepFast)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("fire_step/reference", fireStepReference)
        ->Unit(benchmark::kMicrosecond);
    registerWithFrame("draw_map", frame, drawCourse);
    registerWithFrame("particles/update_draw", frame, updateAndDrawParticles);
    registerWithFrame("frame/heavy", frame, composeFrame);
    registerWithFrame("piece/smoke_draw_59", frame, drawSmoke);
    registerWithFrame("piece/fire_step_8", frame, stepFires);
    registerWithFrame("piece/fire_draw_8", frame, drawFires);
    registerWithFrame("piece/craft_texts", frame, drawCraftAndTexts);
    registerWithFrame("piece/present", frame, present);
}

}  // namespace vorn_bench
