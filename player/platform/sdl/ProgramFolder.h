#pragma once
#include <string>

// The folder of the running program's own file, ending in '/', read from
// /proc/self/exe: "main.script", "data" and "log.log" are found there, so a
// copied binary uses the folder it was copied to. Empty when it cannot be
// read (the files are then looked up in the current folder).
std::string ProgramFolder();
