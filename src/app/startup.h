#pragma once

class QWidget;

namespace qelvora {

// Starts the program: application, main window (which opens the store), the
// event loop. Returns the exit code.
int RunProgram(int argc, char *argv[]);

// SIGTERM, SIGINT and SIGHUP close the given window the normal way, so the
// store is closed and the data file disguised before the program ends.
void InstallTerminationSignals();
void CloseOnTerminationSignals(QWidget *window);

} // namespace qelvora
