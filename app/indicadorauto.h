#pragma once

// Texts of the status bar's sign of the automatic awarding cycles.

#include <QString>

// "Auto-premiación activa (2)"; empty when none runs.
QString textoIndicadorAuto(int activas);

// The entry of the n-th window (from 1) in the sign's menu.
QString textoInstanciaAuto(int numero, bool visible);
