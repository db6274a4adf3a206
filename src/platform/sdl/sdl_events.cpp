// SDL's events in the game's terms, and the watchers that see every event
// before that: shared by the desktop and the browser backends.
#include <algorithm>
#include <vector>

#include "platform/sdl/sdl_internal.h"

namespace plat::sdl {

namespace {

std::vector<EventWatcher>& Watchers() {
    static std::vector<EventWatcher> watchers;
    return watchers;
}

// Joystick hot-plugging is watched by the joystick part and never reaches
// the game.
EventType Translate(const SDL_Event& e) {
    SDL_Window* window = MainWindow();
    switch (e.type) {
    case SDL_QUIT:
        return EventType::CloseRequested;
    case SDL_WINDOWEVENT:
        if (window == nullptr || e.window.windowID != SDL_GetWindowID(window)) return EventType::None;
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: return EventType::CloseRequested;
        case SDL_WINDOWEVENT_FOCUS_GAINED: return EventType::FocusGained;
        case SDL_WINDOWEVENT_FOCUS_LOST: return EventType::FocusLost;
        case SDL_WINDOWEVENT_MOVED: return EventType::WindowMoved;
        case SDL_WINDOWEVENT_SIZE_CHANGED: return WindowSizeChanged(e.window.data1, e.window.data2);
        case SDL_WINDOWEVENT_EXPOSED: return EventType::Exposed;
        default: return EventType::None;
        }
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        return EventType::DisplayReset;
    default:
        return EventType::None;
    }
}

}  // namespace

void AddEventWatcher(EventWatcher watcher) {
    if (watcher == nullptr) return;
    auto& list = Watchers();
    if (std::find(list.begin(), list.end(), watcher) == list.end()) list.push_back(watcher);
}

void RemoveEventWatcher(EventWatcher watcher) {
    auto& list = Watchers();
    list.erase(std::remove(list.begin(), list.end(), watcher), list.end());
}

EventType DispatchEvent(const SDL_Event& event) {
    // A copy, so that a watcher may remove itself while being called.
    std::vector<EventWatcher> watchers = Watchers();
    for (EventWatcher watcher : watchers) watcher(event);
    return Translate(event);
}

}  // namespace plat::sdl
