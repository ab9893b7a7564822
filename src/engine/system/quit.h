#pragma once
// Quitting is a request: the game asks, the frame loop ends the run after the
// current frame. One flag for the whole process, safe from any thread.

namespace engine {

void requestQuit();
bool quitRequested();
// For a fresh run in the same process (tests, scenario runner).
void resetQuitRequest();

}  // namespace engine
