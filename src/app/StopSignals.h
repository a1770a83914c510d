#pragma once
// SIGINT and SIGTERM ask the game to stop: the handler only records which
// signal came, and the frame loop quits the app before its next frame, so
// the quit saving runs and temporary folders are removed.
#include <csignal>

void InstallStopHandlers();
// The signal that asked to stop, or 0.
const volatile std::sig_atomic_t* StopSignal();
