#pragma once

// The first thing the program does, before anything may open a file or write a line: the
// process is put into the state the rest of the program relies on, however it was started.
// - Standard input, output and error are open: one that a launcher left closed is opened on
//   /dev/null, so that the next file or connection (the X server's) cannot take its number
//   and receive what is written to that stream.
// - SIGPIPE is ignored: a standard stream whose reader went away fails its writes instead of
//   killing the game.
void PrepareProcess();
