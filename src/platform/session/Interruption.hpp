#pragma once

namespace platform::session {

// SIGINT, SIGTERM, SIGHUP and SIGPIPE end a session at its next frame instead of killing the
// program on the spot, so the session's throwaway data folder is removed and its files are closed
// whole; the program then ends by the same signal. A second signal kills at once, for a program
// that does not stop.
void CatchInterruptions();
// The signal that asked the session to end, or 0.
int Interruption();
// Ends the program by the signal that interrupted it, if one did; otherwise returns.
void EndIfInterrupted();

}  // namespace platform::session
