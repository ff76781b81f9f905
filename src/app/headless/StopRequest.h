#pragma once

// SIGTERM and SIGINT ask the game to stop. The front ends look between frames and end the run
// as they would at its natural end (every setting is committed when it is written), then the
// process ends by the same signal, so whoever sent it sees it worked. A second signal ends the
// process at once. Writing past a file-size limit fails like a full disk, which the game
// reports, instead of killing it without a word.
class StopRequest {
  public:
    static void Install();
    static bool Requested();
    // Ends the process by the signal that asked it to stop, if one did; otherwise gives back
    // the exit code.
    static int Finish(int code);
};
