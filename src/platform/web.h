// What the browser backend tells the page's test mode (web/test_state.cpp)
// beyond the platform interface. Game code never includes this.
#pragma once

#include <string>
#include <vector>

namespace plat::web {

struct ShownMessage {
    std::string caption;
    std::string text;
    std::string reason;  // "" when none was given
};
// Every message box shown since the page started the game, in order.
std::vector<ShownMessage> ShownMessages();

// In the test mode: called each time the game is about to wait for the test
// to let its next frame run (after the previous frame and the events that
// followed it); nullptr for none.
using FrameGateObserver = void (*)();
void SetFrameGateObserver(FrameGateObserver observer);

}  // namespace plat::web
