#pragma once

// Every source of the logic library starts with this header (the build puts it first).
// The logic reads text and answers values; a window, a widget or a painting type in it
// would tie the passes and rules to a screen, so such a build stops here.

#if defined(QT_WIDGETS_LIB) || defined(QT_GUI_LIB) || defined(QT_PRINTSUPPORT_LIB) ||              \
    defined(QT_CHARTS_LIB)
#error "The logic library links QtCore, QtNetwork and QtConcurrent only"
#endif
