// Built as a source of the logic library: a widget header must not be found.
#include <QWidget>

int cercoWidget()
{
    return sizeof(QWidget);
}
