#include "Menu.h"

#include <utility>

namespace menu {

Menu::Menu(std::vector<bool> playableCourses, const Settings& settings, const KeyCodes& keys)
    : playable(std::move(playableCourses)), options(settings), keyCodes(keys) {
    chosen = nextCourse(-1, 1);
}

int Menu::itemCount() const {
    switch (current) {
        case Screen::Title:
            return kTitleItems;
        case Screen::Results:
            return kResultsItems;
        case Screen::Options:
            return kOptionItems;
        case Screen::Done:
            break;
    }
    return 0;
}

Request Menu::press(Input input) {
    note.clear();
    if (input == Input::Close) {
        current = Screen::Done;
        return Request{Request::Kind::Quit};
    }
    switch (current) {
        case Screen::Title:
            return pressTitle(input);
        case Screen::Results:
            return pressResults(input);
        case Screen::Options:
            return pressOptions(input);
        case Screen::Done:
            break;
    }
    return Request();
}

void Menu::point(int item) {
    if (item >= 0 && item < itemCount() && !bindingKey) marked = item;
}

Request Menu::click(int item) {
    if (item < 0 || item >= itemCount() || bindingKey) return Request();
    marked = item;
    return press(Input::Enter);
}

void Menu::showResults(const RunSummary& run) {
    summary = run;
    go(Screen::Results, kAgain);
}

// The first playable course from `from`, step places at a time, wrapping;
// -1 when none is playable.
int Menu::nextCourse(int from, int step) const {
    const int count = static_cast<int>(playable.size());
    for (int i = 1; i <= count; ++i) {
        const int at = ((from + step * i) % count + count) % count;
        if (playable[at]) return at;
    }
    return -1;
}

void Menu::move(int step) {
    const int count = itemCount();
    marked = ((marked + step) % count + count) % count;
}

void Menu::go(Screen screen, int item) {
    current = screen;
    marked = item;
    bindingKey = false;
}

Request Menu::play(int course) {
    if (course < 0) {
        note = "No course can be played.";
        return Request();
    }
    chosen = course;
    played = course;
    Request request{Request::Kind::Play};
    request.course = course;
    return request;
}

Request Menu::pressTitle(Input input) {
    switch (input) {
        case Input::Up:
            move(-1);
            break;
        case Input::Down:
            move(1);
            break;
        case Input::Left:
        case Input::Right:
            chosen = nextCourse(chosen, input == Input::Left ? -1 : 1);
            break;
        case Input::Enter:
            return activateTitle();
        case Input::Escape:
            current = Screen::Done;
            return Request{Request::Kind::Quit};
        default:
            break;
    }
    return Request();
}

Request Menu::activateTitle() {
    switch (marked) {
        case kPlay:
            return play(chosen);
        case kCourse:
            chosen = nextCourse(chosen, 1);
            return Request();
        case kWatchBest: {
            if (chosen < 0) return Request();
            Request request{Request::Kind::WatchBest};
            request.course = chosen;
            return request;
        }
        case kOptions:
            go(Screen::Options, kVolume);
            return Request();
        case kQuit:
            current = Screen::Done;
            return Request{Request::Kind::Quit};
    }
    return Request();
}

Request Menu::pressResults(Input input) {
    switch (input) {
        case Input::Up:
            move(-1);
            break;
        case Input::Down:
            move(1);
            break;
        case Input::Left:
        case Input::Right:
            return play(nextCourse(played, input == Input::Left ? -1 : 1));
        case Input::Enter:
            return activateResults();
        case Input::Watch: {
            Request request{Request::Kind::WatchRun};
            request.course = played;
            return request;
        }
        case Input::Escape:
            go(Screen::Title, kPlay);
            break;
        default:
            break;
    }
    return Request();
}

Request Menu::activateResults() {
    switch (marked) {
        case kAgain:
            return play(played);
        case kNextCourse:
            return play(nextCourse(played, 1));
        case kWatchRun:
            return pressResults(Input::Watch);
        case kToTitle:
            go(Screen::Title, kPlay);
            break;
    }
    return Request();
}

Request Menu::pressOptions(Input input) {
    if (bindingKey) {
        if (input == Input::Escape) {
            bindingKey = false;
            note = "Key unchanged.";
        }
        return Request();
    }
    switch (input) {
        case Input::Up:
            move(-1);
            break;
        case Input::Down:
            move(1);
            break;
        case Input::Left:
            return changeOption(-1);
        case Input::Right:
            return changeOption(1);
        case Input::Enter:
            if (marked == kBack) {
                go(Screen::Title, kOptions);
                return Request();
            }
            if (marked >= kFirstKey) {
                bindingKey = true;
                return Request();
            }
            return changeOption(1, true);
        case Input::Escape:
            go(Screen::Title, kOptions);
            break;
        default:
            break;
    }
    return Request();
}

namespace {

// A sound level one step on; false when it stays where it is.
bool stepLevel(int& level, int step, bool wrap) {
    int next = level + step * kVolumeStep;
    if (next > kMaxVolume) next = wrap && level == kMaxVolume ? 0 : kMaxVolume;
    if (next < 0) next = 0;
    if (next == level) return false;
    level = next;
    return true;
}

}  // namespace

// step: -1 left, 1 right or Enter. Volume stops at its ends with the arrows
// and wraps round with Enter (wrap) alone: a mouse has nothing else.
Request Menu::changeOption(int step, bool wrap) {
    Request changed{Request::Kind::Setting};
    changed.option = marked;
    switch (marked) {
        case kVolume:
            return stepLevel(options.volume, step, wrap) ? changed : Request();
        case kMusicVolume:
            return stepLevel(options.musicVolume, step, wrap) ? changed : Request();
        case kMusic:
            options.music = !options.music;
            return changed;
        case kGhost:
            options.ghost = !options.ghost;
            return changed;
        case kMute:
            options.mute = !options.mute;
            return changed;
        case kFullScreen:
            options.fullscreen = !options.fullscreen;
            return changed;
        case kFrameCap:
            options.maxFps = nextFrameCap(options.maxFps, step);
            return changed;
        case kPauseOnFocusLoss:
            options.pauseOnFocusLoss = !options.pauseOnFocusLoss;
            return changed;
    }
    return Request();
}

Request Menu::bindKey(int code, const std::string& name) {
    if (!bindingKey || code <= 0) return Request();
    const int action = marked - kFirstKey;
    for (int other = 0; other < kActionCount; ++other) {
        if (other == action || keyCodes[other] != code) continue;
        note = name + " is already bound to " + actionName(static_cast<Action>(other)) +
               "; press another key, or Escape";
        return Request();
    }
    note.clear();
    bindingKey = false;
    keyCodes[action] = code;
    options.keys[action] = name;
    Request changed{Request::Kind::Setting};
    changed.option = marked;
    return changed;
}

void copySetting(int option, const Settings& from, Settings& to) {
    switch (option) {
        case kVolume:
            to.volume = from.volume;
            return;
        case kMute:
            to.mute = from.mute;
            return;
        case kFullScreen:
            to.fullscreen = from.fullscreen;
            return;
        case kFrameCap:
            to.maxFps = from.maxFps;
            return;
        case kPauseOnFocusLoss:
            to.pauseOnFocusLoss = from.pauseOnFocusLoss;
            return;
        case kMusic:
            to.music = from.music;
            return;
        case kMusicVolume:
            to.musicVolume = from.musicVolume;
            return;
        case kGhost:
            to.ghost = from.ghost;
            return;
    }
    if (option >= kFirstKey && option < kBack) {
        to.keys[option - kFirstKey] = from.keys[option - kFirstKey];
    }
}

int nextFrameCap(int cap, int step) {
    const int count = static_cast<int>(kFrameCaps.size());
    int at = -1;
    for (int i = 0; i < count; ++i) {
        if (kFrameCaps[i] == cap) at = i;
    }
    if (at < 0) {
        // Off the list (a cap set in the file): the listed one above it, or
        // the highest.
        for (at = 1; at < count - 1 && kFrameCaps[at] < cap; ++at) {
        }
        return kFrameCaps[at];
    }
    return kFrameCaps[((at + step) % count + count) % count];
}

}  // namespace menu
