// Built as a source of the logic library with widgets brought in through the build: the
// fence header, put first, stops it.
int cercoDefinicion()
{
    return 0;
}
