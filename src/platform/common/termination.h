// The signals that ask a program to end (SIGTERM, SIGINT, SIGHUP), turned
// into the game's own close request. Only files under src/platform/
// include this.
#pragma once

namespace plat::common {

// Catches the three signals from now on: each arrival is a request to
// close, taken by the event pump. A second signal while one is still
// waiting to be taken ends the program the usual way, so that a program
// that no longer takes its events can still be stopped.
void CatchTerminationSignals();
// Back to the signals' default actions (a request still waiting stays).
void ReleaseTerminationSignals();
// True once for every request that arrived since the last call.
bool TakeTerminationRequest();
// A descriptor that becomes readable when a request arrives, for event
// loops that wait on descriptors (the launcher's); -1 before the first
// CatchTerminationSignals.
int TerminationWakeDescriptor();
// Forgets a waiting request (a fresh process has none).
void ClearTerminationRequest();

}  // namespace plat::common
