#pragma once

// The monitor's outputs: CSV of every table, printing and PDF of the number summary from
// what the monitor last showed, and the liability chart of its last pass.

class Monitor2;

void instalarSalidasMonitor(Monitor2* monitor);
