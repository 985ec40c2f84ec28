#pragma once

// The first thing the program does, before anything may open a file or write a line: the
// process is put into the state the rest of the program relies on, however it was started.
// - Standard input, output and error are open: one that a launcher left closed is opened on
//   /dev/null, so that the next file or connection (the X server's) cannot take its number
//   and receive what is written to that stream.
// - SIGPIPE is ignored: a standard stream whose reader went away fails its writes instead of
//   killing the game.
// - SIGXFSZ is ignored: a write past the file-size limit (ulimit -f) fails like a full disk,
//   and the save says so, instead of the signal ending the game with the lock and a temporary
//   file left behind.
void PrepareProcess();
