/*
 * Returns the version text as a literal, which callers must not free.
 */
#include "ui/ZEVavVersion.h"

const char* ZEVavVersion()
{
    return "ZEVav 1.3.0";
}
