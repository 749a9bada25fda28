/*
 * Hands out recorded steering through a cursor, and records live steering while passing it on.
 */
#include "ReplayInput.h"

ReplayInput::ReplayInput(const std::vector<rules::TickInput>& ticks) : ticks(ticks) {}

rules::TickInput ReplayInput::read() {
    if (next >= ticks.size()) return {};
    return ticks[next++];
}

bool ReplayInput::finished() const { return next >= ticks.size(); }

RecordingInput::RecordingInput(InputSource& source, int maxTicks) : source(source) {
    // Reserves room without setting a limit: ticks beyond maxTicks are still kept.
    recorded.reserve(static_cast<std::size_t>(maxTicks));
}

rules::TickInput RecordingInput::read() {
    const rules::TickInput input = source.read();
    recorded.push_back(input);
    return input;
}
