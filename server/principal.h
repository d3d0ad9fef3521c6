#pragma once

// The whole server program; main() only calls it.
int principal(int argc, char* argv[]);
